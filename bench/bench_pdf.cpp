// PDF output benchmarks, run by hand:
//   bench_pdf [photos-folder]
// 1. A 14-page wall calendar set (cover, twelve months, back cover), each page an 11 x 17 inch
//    layout with a 12-megapixel photo, a caption and a 38-cell day grid, one PDF file per page:
//    time, peak memory and file sizes.
// 2. A JPEG that is already within 300 dpi of its printed size: drawn through Qt's PDF writer
//    (decoded, then re-encoded) against its original bytes put in place of a placeholder image
//    afterwards with qpdf (no decode, no re-encode): time and size of each.
#include "platform/core/host.h"
#include "platform/core/paths.h"
#include "platform/core/propertybag.h"
#include "platform/db/database.h"
#include "platform/db/datasession.h"
#include "platform/pdf/pdfoutput.h"
#include "platform/report/layout.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

using namespace calendra;
using namespace calendra::report;

namespace {

long peakKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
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
    img.save(path, "jpeg", 90);
}

LayoutObject obj(int type, int x, int y, int w, int h, const QString& expr = {}) {
    LayoutObject o;
    o.objtype = type;
    o.hpos = x, o.vpos = y, o.width = w, o.height = h;
    o.expr = expr;
    o.fontface = QStringLiteral("DejaVu Sans");
    return o;
}

// An 11 x 17 inch page: a 10 x 7.5 inch photo, a caption, the month name and a 38-cell grid.
Layout wallPage() {
    Layout l;
    l.name = QStringLiteral("benchwall");
    l.pageWidth = 110000;
    l.pageHeight = 170000;
    l.bandHeight = {0, 0, 170000, 0, 0};
    LayoutObject photo = obj(Picture, 5000, 5000, 100000, 75000);
    photo.picexpr = QStringLiteral("host.photo");
    photo.scaling = Scaling::Keep;
    LayoutObject frame = obj(Rectangle, 4000, 4000, 102000, 77000);
    frame.objcode = 9;
    frame.pensize = 2;
    LayoutObject caption = obj(Field, 5000, 81000, 100000, 4000, QStringLiteral("host.caption"));
    caption.fontsize = 16;
    caption.align = Align::Center;
    LayoutObject month = obj(Field, 5000, 90000, 100000, 8000,
                             QStringLiteral("trim(host.pickedmonth) + \" \" + trim(str(host.startyear))"));
    month.fontsize = 40;
    month.fontstyle = 1;
    month.align = Align::Center;
    l.rows = {frame, photo, caption, month};
    for (int c = 0; c < 38; ++c) {
        const int x = 5000 + (c % 7) * 14285, y = 100000 + (c / 7) * 11000;
        l.rows << obj(Rectangle, x, y, 14285, 11000);
        LayoutObject day = obj(Field, x + 500, y + 300, 5000, 3000, QStringLiteral("host.sday%1").arg(c + 1));
        day.fontsize = 14;
        l.rows << day;
    }
    return l;
}

qint64 fileSize(const QString& p) {
    return QFileInfo(p).size();
}

// Puts the JPEG's own bytes in place of every image of the file (one image per page here).
void passThrough(const QString& in, const QString& out, const QString& jpeg) {
    QFile f(jpeg);
    f.open(QIODevice::ReadOnly);
    const QByteArray bytes = f.readAll();
    const QSize size = QImageReader(jpeg).size();
    QPDF q;
    q.processFile(QFile::encodeName(in).constData());
    for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(q).getAllPages()) {
        for (auto& [name, image] : page.getImages()) {
            image.replaceStreamData(bytes.toStdString(), QPDFObjectHandle::newName("/DCTDecode"),
                                    QPDFObjectHandle::newNull());
            QPDFObjectHandle dict = image.getDict();
            dict.replaceKey("/Width", QPDFObjectHandle::newInteger(size.width()));
            dict.replaceKey("/Height", QPDFObjectHandle::newInteger(size.height()));
            dict.replaceKey("/ColorSpace", QPDFObjectHandle::newName("/DeviceRGB"));
            dict.replaceKey("/BitsPerComponent", QPDFObjectHandle::newInteger(8));
            dict.removeKey("/SMask");
            dict.removeKey("/DecodeParms");
        }
    }
    QPDFWriter w(q, QFile::encodeName(out).constData());
    w.setStreamDataMode(qpdf_s_preserve);
    w.write();
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTemporaryDir root;
    Paths::setRoot(root.path());
    QDir(root.path()).mkpath(QStringLiteral("sources"));
    QDir(root.path()).mkpath(QStringLiteral("data"));
    db::Database::instance().open(Paths::dbFile());
    PropertyBag props;
    db::DataSession session;
    PlainHost host(QStringLiteral("benchhost"), props, session);
    props.set(QStringLiteral("startyear"), 2027);
    for (int c = 1; c <= 38; ++c)
        props.set(QStringLiteral("sday%1").arg(c), c <= 31 ? QString::number(c) : QStringLiteral(" "));

    const QString photos =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : root.filePath(QStringLiteral("photos"));
    QDir().mkpath(photos);
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < 14; ++i) {
        const QString p = QDir(photos).filePath(QStringLiteral("photo%1.jpg").arg(i));
        if (!QFile::exists(p))
            makePhoto(p, QSize(4000, 3000), i);
    }
    std::printf(
        "photos: 14 of 4000 x 3000 (12 MP), %.1f MB each on average, made in %.1f s\n",
        [&] {
            qint64 s = 0;
            for (int i = 0; i < 14; ++i)
                s += fileSize(QDir(photos).filePath(QStringLiteral("photo%1.jpg").arg(i)));
            return s / 14.0 / 1e6;
        }(),
        t.elapsed() / 1000.0);

    // 1. The 14-page set.
    const Layout page = wallPage();
    const long before = peakKb();
    t.restart();
    qint64 total = 0;
    for (int i = 0; i < 14; ++i) {
        props.set(QStringLiteral("photo"), QDir(photos).filePath(QStringLiteral("photo%1.jpg").arg(i)));
        props.set(QStringLiteral("caption"), QStringLiteral("Page %1 caption").arg(i));
        props.set(QStringLiteral("pickedmonth"), QStringLiteral("Month %1").arg(i));
        pdf::PdfOutput out;
        if (out.setFile(
                QDir(Paths::pdf()).filePath(QStringLiteral("page%1.pdf").arg(i, 2, 10, QLatin1Char('0')))) !=
            0)
            return 1;
        out.render(page, host);
        if (out.complete() != 0)
            return 1;
        total += fileSize(out.fileName());
    }
    const double setSeconds = t.elapsed() / 1000.0;
    std::printf("14-page set: %.2f s (%.0f ms a page), peak memory %.0f MB (%.0f MB before), files %.1f MB "
                "(%.2f MB a page)\n",
                setSeconds, setSeconds * 1000 / 14, peakKb() / 1024.0, before / 1024.0, total / 1e6,
                total / 14e6);

    // 2. A JPEG within 300 dpi: 3000 x 2250 pixels printed 10 x 7.5 inches.
    const QString within = QDir(photos).filePath(QStringLiteral("within300.jpg"));
    makePhoto(within, QSize(3000, 2250), 99);
    props.set(QStringLiteral("photo"), within);
    const int runs = 5;
    t.restart();
    QString reencoded;
    for (int r = 0; r < runs; ++r) {
        pdf::PdfOutput out;
        out.setFile(QDir(Paths::pdf()).filePath(QStringLiteral("reencoded.pdf")));
        out.render(page, host);
        out.complete();
        reencoded = out.fileName();
    }
    const double reMs = t.elapsed() / double(runs);

    // The same page with a placeholder in the photo's place, then the original bytes put in.
    const QString placeholder = QDir(photos).filePath(QStringLiteral("placeholder.png"));
    QImage(4, 3, QImage::Format_RGB32).save(placeholder);
    props.set(QStringLiteral("photo"), placeholder);
    t.restart();
    QString passed;
    for (int r = 0; r < runs; ++r) {
        pdf::PdfOutput out;
        out.setFile(QDir(Paths::pdf()).filePath(QStringLiteral("placeholder.pdf")));
        out.render(page, host);
        out.complete();
        passed = QDir(Paths::pdf()).filePath(QStringLiteral("passthrough.pdf"));
        passThrough(out.fileName(), passed, within);
    }
    const double passMs = t.elapsed() / double(runs);
    std::printf(
        "JPEG within 300 dpi (3000 x 2250 at 10 x 7.5 in, %.2f MB): re-encoded by Qt %.0f ms, %.2f MB; "
        "original bytes put in with qpdf %.0f ms, %.2f MB\n",
        fileSize(within) / 1e6, reMs, fileSize(reencoded) / 1e6, passMs, fileSize(passed) / 1e6);
    std::printf("files left in %s for a look\n", qPrintable(Paths::pdf()));
    root.setAutoRemove(qEnvironmentVariableIsEmpty("BENCH_KEEP"));
    db::Database::instance().close();
    return 0;
}
