// PDF runs of the other kinds, run by hand:
//   kinds_pdf [12|24]
// For the mini wall, CD-case and desk calendars, writes every month's PDF file (each month picked
// in the month box, then "Create PDF", as these kinds make their files) of a project whose months hold four
// distinct camera-like photos of 12 or 24 (default) megapixels each, every slot filled, made at run time.
// Prints for each kind the run's time, files, size and peak memory, how many photos the files hold (each
// month's own), and a RATIOS line: the run against that many whole single-thread decodes by libjpeg-turbo
// (the median decode of one of the photos, timed in the same process right after the run).
#include "benchstats.h"
#include "cameraphotos.h"
#include "platform/core/paths.h"
#include "platform/report/jpegcodec.h"
#include "platform/ui/scriptedprompter.h"
#include "printing/gen/kindsample.h"
#include "printing/printcdcase.h"
#include "printing/printdesk.h"
#include "printing/printminiwall.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>

using namespace calendra;
using namespace calendra::printing;
using namespace benchstats;

namespace {

QString photoPath(const QString& dir, int month, int n) {
    return QDir(dir).filePath(QStringLiteral("m%1-%2.jpg").arg(month, 2, 10, QLatin1Char('0')).arg(n));
}

// The photos in a PDF file: its JPEG images of a quarter megapixel or more (the kinds' own
// pictures are smaller, and the theme here has no border picture).
int photosIn(const QString& file) {
    QPDF q;
    q.processFile(QFile::encodeName(file).constData());
    int n = 0;
    for (QPDFObjectHandle& o : q.getAllObjects())
        if (o.isStream() && o.getDict().getKey("/Subtype").isNameAndEquals("/Image") &&
            o.getDict().getKey("/Width").getIntValue() * o.getDict().getKey("/Height").getIntValue() >=
                250000)
            ++n;
    return n;
}

double wholeDecodeMs(const QString& photo) {
    QElapsedTimer t;
    t.start();
    QFile f(photo);
    const QByteArray data = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    const QImage img = report::jpeg::decodeScaled(data, report::jpeg::readHeader(data).size);
    return img.isNull() ? -1 : t.nsecsElapsed() / 1e6;
}

struct Kind {
    const char* name;
    const char* table;
    const char* style; // the kind's style with the most photos a page
    std::function<std::unique_ptr<MonthKindDialog>()> make;
};

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 4 && args[1] == QLatin1String("--make")) {
        QStringList paths;
        for (int m = 1; m <= 12; ++m)
            for (int n = 1; n <= 4; ++n)
                paths << photoPath(args[2], m, n);
        return camerabench::writeCameraPhotos(paths,
                                              args[3].toInt() >= 24 ? QSize(6000, 4000) : QSize(4000, 3000))
                   ? 0
                   : 1;
    }
    const int mp = args.size() > 1 ? args[1].toInt() : 24;
    QTemporaryDir photos;
    QElapsedTimer making;
    making.start();
    if (QProcess::execute(QCoreApplication::applicationFilePath(),
                          {QStringLiteral("--make"), photos.path(), QString::number(mp)}) != 0) {
        std::printf("the photos could not be written\n");
        return 1;
    }
    std::printf("48 camera-like photos of %d MP written in %.1f s\n", mp >= 24 ? 24 : 12,
                making.elapsed() / 1000.0);

    const QString name = QStringLiteral("Bench");
    const std::vector<Kind> kinds = {
        {"mini wall", "cminiwall", "B2",
         [&] { return std::make_unique<MiniWallPrintDialog>(name, QStringLiteral("A1"), 1, 2025); }},
        {"CD case", "ccdcaseimages", "B1",
         [&] { return std::make_unique<CdCasePrintDialog>(name, QStringLiteral("A1"), 1, 2025, QString()); }},
        {"desk", "cdeskimages", "A1",
         [&] { return std::make_unique<DeskPrintDialog>(name, QStringLiteral("A1"), 1, 2025); }},
    };
    bool ok = true;
    for (const Kind& k : kinds) {
        testing::KindFixture f;
        f.addKindProject(name, QString::fromLatin1(k.style));
        for (int m = 1; m <= 12; ++m)
            for (int n = 1; n <= 4; ++n)
                f.setKind(QString::fromLatin1(k.table), name, m, QStringLiteral("it_img%1").arg(n),
                          photoPath(photos.path(), m, n));
        ui::ScriptedPrompter quiet; // no viewer opens for the finished files
        ui::ScriptedPrompter::Scope scope(quiet);
        std::unique_ptr<MonthKindDialog> d = k.make();
        const double load = loadAverage();
        QElapsedTimer t;
        t.start();
        for (int m = 1; m <= 12; ++m) { // a month picked, then "Create PDF", as a user makes all twelve
            d->chooseMonth(m);
            testing::press(d.get(), QStringLiteral("Command3"));
        }
        const double runMs = t.nsecsElapsed() / 1e6;
        const QFileInfoList files = QDir(Paths::pdf()).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files);
        qint64 bytes = 0;
        int shown = 0;
        for (const QFileInfo& fi : files) {
            bytes += fi.size();
            shown += photosIn(fi.filePath());
        }
        std::vector<double> decodes;
        for (int m = 1; m <= 5; ++m)
            decodes.push_back(wholeDecodeMs(photoPath(photos.path(), m, 1)));
        std::sort(decodes.begin(), decodes.end());
        const double floorMs = shown * decodes[decodes.size() / 2];
        std::printf("%s: %lld files, %.1f MB, %.0f ms, peak %ld MB, %d photos in the files; floor %d whole "
                    "decodes %.0f ms; load %.1f\n",
                    k.name, qlonglong(files.size()), bytes / 1048576.0, runMs, peakMb(), shown, shown,
                    floorMs, load);
        std::printf("RATIOS %s %dMP: time %.2f of the decodes, load %.1f\n", k.name, mp >= 24 ? 24 : 12,
                    runMs / std::max(1.0, floorMs), load);
        ok = ok && files.size() == 12 && shown > 0;
    }
    return ok ? 0 : 1;
}
