// Wall calendar PDF benchmark, run by hand:
//   wall_pdf [12|24|48]
// Writes every PDF file of a wall calendar through the print dialog's runs (the cover, the
// twelve photo pages and the twelve dates pages) for a project with 13 distinct photos of 12,
// 24 (default) or 48 megapixels, JPEG quality 90, made at run time in a temporary folder, in a
// theme with a border picture (a shipped one), as most shipped themes have. Then measures the
// floors in a child process: the 13 photos' full single-thread decodes by libjpeg-turbo (as the
// run decodes), and for the size each
// photo scaled to cover the pixel size the PDF gives it (its placed size at 300 dpi), cut to it
// as the page cuts it and encoded once at quality 90, plus the theme's border picture once for
// each file that shows it, at the bytes it needs at most (its own when it is a JPEG within
// 300 dpi, otherwise scaled to 300 dpi and encoded at quality 90). Prints the times, sizes and
// peak memory, and a RATIOS line:
//   time = run / 13 full decodes (goal <= 0.5), size = files / floor (<= 1.05), peak MB (<= 600).
#include "benchstats.h"
#include "platform/core/paths.h"
#include "platform/db/cursor.h"
#include "platform/db/datasession.h"
#include "platform/report/jpegcodec.h"
#include "platform/ui/scriptedprompter.h"
#include "printing/gen/wallsample.h"
#include "printing/printwallcalendar.h"
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QProcess>
#include <QRandomGenerator>
#include <cstdio>
#include <sys/resource.h>
#include <thread>
#include <vector>
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>

using namespace calendra;
using namespace calendra::printing;
using namespace benchstats;

namespace {

QSize photoSize(int mp) {
    return mp >= 48 ? QSize(8000, 6000) : mp >= 24 ? QSize(6000, 4000) : QSize(4000, 3000);
}

QString photoPath(const QString& dir, int m) {
    return QDir(dir).filePath(QStringLiteral("b%1.jpg").arg(m));
}

// A photo-like JPEG: smooth colour fields with fine noise, so it compresses as photos do.
void makePhoto(const QString& path, QSize size, int seed) {
    QImage img(size, QImage::Format_RGB32);
    QRandomGenerator rng(seed);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const int n = int(rng.bounded(24));
            line[x] =
                qRgb((x * 255 / size.width() + seed * 40 + n) & 255, (y * 255 / size.height() + n) & 255,
                     ((x + y) * 128 / size.width() + seed * 17 + n) & 255);
        }
    }
    QImageWriter w(path, "jpeg");
    w.setQuality(90);
    w.write(img);
}

// Child: the 13 photos, made side by side.
int makePhotos(const QString& dir, int mp) {
    std::vector<std::thread> ts;
    for (int m = 0; m <= 12; ++m)
        ts.emplace_back([&, m] { makePhoto(photoPath(dir, m), photoSize(mp), m); });
    for (auto& t : ts)
        t.join();
    return 0;
}

// The bytes of the picture encoded once at quality 90.
qint64 q90Bytes(const QImage& img) {
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    QImageWriter w(&buf, "jpeg");
    w.setQuality(90);
    w.write(img);
    return buf.size();
}

// The least bytes a picture stretched over the 17 x 11 in sheet needs: its own when it is a JPEG
// within 300 dpi, otherwise scaled to 300 dpi (never up) and encoded at quality 90.
qint64 sheetPictureFloor(const QString& path) {
    QImageReader r(path);
    const QSize own = r.size(), most(5100, 3300);
    if (r.format() == "jpeg" && own.width() <= most.width() && own.height() <= most.height())
        return QFileInfo(path).size();
    const QImage img = r.read();
    return q90Bytes(own.width() <= most.width() && own.height() <= most.height()
                        ? img
                        : img.scaled(most.boundedTo(own), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

// Child: the floors. Prints "decode <ms>" for the 13 full decodes, then "floor <bytes>" for each
// photo scaled to cover its given size, cut to it (centred, as the page's frame cuts it) and
// encoded once at quality 90, and "theme <bytes>" for the border picture once for each of
// `files` files.
int floors(const QString& dir, const QString& theme, int files, const QStringList& sizes) {
    QImageReader::setAllocationLimit(0); // a full 48-megapixel decode is above Qt's default limit
    // Each file read and decoded whole by libjpeg-turbo, as the run decodes (Qt's reader is slower).
    std::vector<QImage> full(13);
    QElapsedTimer t;
    t.start();
    for (int m = 0; m <= 12; ++m) {
        QFile f(photoPath(dir, m));
        const QByteArray data = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        full[size_t(m)] = report::jpeg::decodeScaled(data, report::jpeg::readHeader(data).size);
    }
    std::printf("decode %lld\n", t.elapsed());
    qint64 bytes = 0;
    for (int m = 0; m <= 12 && m < sizes.size(); ++m) {
        const QStringList wh = sizes[m].split('x');
        const QSize placed(wh[0].toInt(), wh[1].toInt());
        const QImage scaled =
            full[size_t(m)].scaled(placed, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        bytes += q90Bytes(scaled.copy(QRect(
            QPoint((scaled.width() - placed.width()) / 2, (scaled.height() - placed.height()) / 2), placed)));
    }
    std::printf("floor %lld\n", bytes);
    std::printf("theme %lld\n", theme.isEmpty() ? 0 : sheetPictureFloor(theme) * files);
    return 0;
}

// How many of the files hold an image of the given pixel size.
int filesWithImage(const QFileInfoList& files, QSize size) {
    int n = 0;
    for (const QFileInfo& fi : files) {
        QPDF q;
        q.processFile(QFile::encodeName(fi.filePath()).constData());
        for (QPDFObjectHandle& o : q.getAllObjects()) {
            if (o.isStream() && o.getDict().getKey("/Subtype").isNameAndEquals("/Image") &&
                o.getDict().getKey("/Width").getIntValue() == size.width() &&
                o.getDict().getKey("/Height").getIntValue() == size.height()) {
                ++n;
                break;
            }
        }
    }
    return n;
}

// The pixel size of the largest image in a PDF file.
QSize largestImage(const QString& file) {
    QPDF q;
    q.processFile(QFile::encodeName(file).constData());
    QSize best;
    for (QPDFObjectHandle& o : q.getAllObjects()) {
        if (!o.isStream() || !o.getDict().getKey("/Subtype").isNameAndEquals("/Image"))
            continue;
        const QSize s(int(o.getDict().getKey("/Width").getIntValue()),
                      int(o.getDict().getKey("/Height").getIntValue()));
        if (qint64(s.width()) * s.height() > qint64(best.width()) * best.height())
            best = s;
    }
    return best;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 4 && args[1] == QLatin1String("--make"))
        return makePhotos(args[2], args[3].toInt());
    if (args.size() >= 5 && args[1] == QLatin1String("--floors"))
        return floors(args[2], args[3], args[4].toInt(), args.mid(5));
    const int mp = args.size() > 1 ? args[1].toInt() : 24;
    const QSize size = photoSize(mp);

    testing::WallFixture f;
    const QString dir = QDir(Paths::sources()).filePath(QStringLiteral("photos"));
    QDir().mkpath(dir);
    QProcess::execute(QCoreApplication::applicationFilePath(),
                      {QStringLiteral("--make"), dir, QString::number(mp)});
    const QString name = QStringLiteral("Bench");
    f.addProject(name, QStringLiteral("September"), 2025);
    // The theme shows a shipped border picture on every page, as most shipped themes do.
    const QString border = QStringLiteral("images/borders/linen.jpg");
    const QString borderPath = QDir(Paths::sources()).filePath(border);
    {
        db::DataSession s;
        db::Cursor& t = s.use(QStringLiteral("csettings"));
        for (t.goTop(); !t.eof(); t.skip())
            if (t.text(QStringLiteral("themename")).trimmed() == QLatin1String("Harbour"))
                t.replace({{QStringLiteral("bordertypb"), 1}, {QStringLiteral("imagem"), border}});
    }
    qint64 photoBytes = 0;
    for (int m = 0; m <= 12; ++m) {
        const QString p = photoPath(dir, m);
        photoBytes += QFileInfo(p).size();
        f.setWall(name, m, QStringLiteral("wl_img1"), p);
        f.setWall(name, m, QStringLiteral("wl_caption"), QStringLiteral("Photo of month %1").arg(m));
        if (m >= 1)
            f.setDayText(name, m, 10, QStringLiteral("Day text"));
    }
    std::printf("13 photos of %d x %d, %.1f MB of JPEG; peak so far %ld MB\n", size.width(), size.height(),
                photoBytes / 1048576.0, peakMb());

    ui::ScriptedPrompter quiet; // no viewer opens for the finished files
    ui::ScriptedPrompter::Scope scope(quiet);
    WallPrintDialog d(name, QStringLiteral("C1"), QStringLiteral(" "), QStringLiteral("M1A"), 0, 2025,
                      QStringLiteral(" "));
    rusage r0{};
    getrusage(RUSAGE_SELF, &r0);
    QElapsedTimer all;
    all.start();
    QElapsedTimer t;
    t.start();
    d.pdfCover();
    std::printf("cover:             %6lld ms, peak %ld MB\n", t.restart(), peakMb());
    d.setMode(WallPrintDialog::AllMonths);
    d.pdfPhotos();
    std::printf("12 photo pages:    %6lld ms, peak %ld MB\n", t.restart(), peakMb());
    d.pdfDates();
    std::printf("12 dates pages:    %6lld ms\n", t.restart());
    const qint64 total = all.elapsed();
    rusage r1{};
    getrusage(RUSAGE_SELF, &r1);
    const auto cpu = [](const rusage& a, const rusage& b) {
        const auto ms = [](timeval v) { return v.tv_sec * 1000.0 + v.tv_usec / 1000.0; };
        return ms(b.ru_utime) - ms(a.ru_utime) + ms(b.ru_stime) - ms(a.ru_stime);
    };

    qint64 bytes = 0;
    const QFileInfoList files = QDir(Paths::pdf()).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files);
    for (const QFileInfo& fi : files)
        bytes += fi.size();
    const long peak = peakMb();
    std::printf("%lld files, %.1f MB in all, %lld ms in all (cpu/real %.2f), peak memory %ld MB\n",
                qlonglong(files.size()), bytes / 1048576.0, total,
                cpu(r0, r1) / double(std::max<qint64>(1, total)), peak);

    // The size each photo has in the files: the cover's and each month's photo page.
    QStringList sizes;
    sizes << QString();
    const QSize cover = largestImage(pdfPath(wallCoverFile()));
    sizes[0] = QStringLiteral("%1x%2").arg(cover.width()).arg(cover.height());
    for (int m = 1; m <= 12; ++m) {
        const QSize s = largestImage(pdfPath(wallPhotoFile(m, true)));
        sizes << QStringLiteral("%1x%2").arg(s.width()).arg(s.height());
    }
    std::printf("photo sizes in the files: %s\n", qPrintable(sizes.join(' ')));
    const QSize borderSize = QImageReader(borderPath).size();
    const int withBorder = filesWithImage(files, borderSize);
    std::printf("border picture %s, %d x %d, %.0f KB: in %d files\n", qPrintable(border), borderSize.width(),
                borderSize.height(), QFileInfo(borderPath).size() / 1024.0, withBorder);
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                QStringList{QStringLiteral("--floors"), dir, borderPath, QString::number(withBorder)} +
                    sizes);
    child.waitForFinished(-1);
    qint64 decodeMs = 0, floorBytes = 0, themeBytes = 0;
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        if (line.startsWith("decode "))
            decodeMs = line.mid(7).toLongLong();
        else if (line.startsWith("floor "))
            floorBytes = line.mid(6).toLongLong();
        else if (line.startsWith("theme "))
            themeBytes = line.mid(6).toLongLong();
    }
    std::printf("floors: 13 full single-thread decodes %lld ms; photos at their placed size, q90, once: "
                "%.1f MB, plus the border picture once a file: %.1f MB\n",
                decodeMs, floorBytes / 1048576.0, themeBytes / 1048576.0);
    floorBytes += themeBytes;
    std::printf("RATIOS %dMP: time %.2f (goal <= 0.5), size %.2f (goal <= 1.05), peak %ld MB (goal <= 600)\n",
                mp, total / double(std::max<qint64>(1, decodeMs)),
                bytes / double(std::max<qint64>(1, floorBytes)), peak);
    return files.size() == 25 ? 0 : 1;
}
