/*
 * Runs PdfOutput from naming to completion and judges the files with independent readers: Poppler
 * for text, page sizes, fonts and rendered pixels, qpdf for the stored images. A test names the
 * file with setFile(), adds a page with each render(), may close the pages with finishPages(), and
 * gets zero or a pdf:: code from complete(). Around each test, init() and cleanup() build and drop
 * a fresh fixture and a scripted prompter, which shows whether the output code spoke to the user
 * by itself. Two tests start this same program again as a child, because they need a process with
 * its own environment.
 */
#include "platform/core/error.h"
#include "platform/pdf/pdfoutput.h"
#include "platform/report/support_fixture.h"
#include "platform/ui/scriptedprompter.h"
#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <QProcess>
#include <QtTest>
#include <csignal>
#include <cstdio>
#include <poppler-qt6.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
// Has to stand before the qpdf headers, which read it: with 4 they leave out the old PointerHolder
// type and hand out std::shared_ptr.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>

using namespace calendra;
using namespace calendra::report;
using calendra::pdf::PdfOutput;

namespace {

// A CD-case sized page (4.75 x 5.5 in) with a label and a field.
Layout fixturePage() {
    Layout l;
    l.name = QStringLiteral("fixture");
    // Lengths are in ten-thousandths of an inch: 47500 is 4.75 in, which at 72 points an inch
    // gives the 342 points checked later.
    l.pageWidth = 47500;
    l.pageHeight = 55000;
    // The third band takes the whole page height and the other four are empty, so one render()
    // makes one page.
    l.bandHeight = {0, 0, 55000, 0, 0};
    // The text is an expression, not plain text: the inner quotes make it a string constant.
    LayoutObject label =
        testing::object(Label, 5000, 5000, 40000, 4000, QStringLiteral("\"Hello Calendra\""));
    label.fontface = QStringLiteral("DejaVu Sans");
    label.fontsize = 18;
    // Reads a property of the host, which init() sets to 2027. Finding "2027" in the PDF shows
    // that the expression was evaluated for this run.
    LayoutObject year =
        testing::object(Field, 5000, 12000, 40000, 4000, QStringLiteral("trim(str(host.startyear))"));
    year.fontface = QStringLiteral("DejaVu Sans");
    year.fontsize = 18;
    // The order is relied on: failedRunLeavesNoFile() spoils rows[1], the year, so that the label
    // before it is still good.
    l.rows = {label, year};
    return l;
}

// The one password is offered both as owner and as user password, so a test need not say which
// kind it has. The result is null when the file cannot be opened, and a locked document when a
// password is missing.
std::unique_ptr<Poppler::Document> load(const QString& path, const QByteArray& password = {}) {
    return Poppler::Document::load(path, password, password);
}

// The null rectangle asks Poppler for the text of the whole page.
QString allText(Poppler::Document& doc) {
    QString t;
    for (int i = 0; i < doc.numPages(); ++i)
        t += doc.page(i)->text(QRectF());
    return t;
}

// The images of a PDF file: their stored bytes, filter and pixel size.
struct PdfImage {
    // The data as stored, not decoded; for a /DCTDecode image that is a complete JPEG file, which
    // can be compared with the source photo.
    QByteArray raw;
    // Stays empty when the image has no filter or a list of several.
    QByteArray filter;
    QSize size;
};
// Goes through the objects of the file and not through its pages, so an image used on two pages
// counts once. The order is that of the objects, which is why callers look for sizes and counts
// and not for positions.
QList<PdfImage> pdfImages(const QString& path) {
    QPDF q;
    q.processFile(QFile::encodeName(path).constData());
    QList<PdfImage> out;
    for (QPDFObjectHandle& o : q.getAllObjects()) {
        if (!o.isStream() || !o.getDict().getKey("/Subtype").isNameAndEquals("/Image"))
            continue;
        const auto raw = o.getRawStreamData();
        QPDFObjectHandle filter = o.getDict().getKey("/Filter");
        // The QByteArray copies the bytes, so the entry stays valid after the qpdf buffer and the
        // document are gone.
        out.append({QByteArray(reinterpret_cast<const char*>(raw->getBuffer()), qsizetype(raw->getSize())),
                    filter.isName() ? QByteArray::fromStdString(filter.getName()) : QByteArray(),
                    QSize(int(o.getDict().getKey("/Width").getIntValue()),
                          int(o.getDict().getKey("/Height").getIntValue()))});
    }
    return out;
}

// An unreadable file gives empty bytes, which then fail the comparison with a stored image.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Hidden files are included, so a temporary file whose name starts with a dot is noticed. Folders
// are not listed, and a folder that does not exist gives an empty list.
QStringList leftovers(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden);
}

} // namespace

// Qt Test calls init() and cleanup() around every test function and every data row, so no row sees
// the files or messages of another.
class TestPdfOutput : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::Fixture> fx;
    std::unique_ptr<ui::ScriptedPrompter> sp;
    // Refers to the prompter in sp and therefore must not outlive it.
    std::unique_ptr<ui::ScriptedPrompter::Scope> scope;

  private slots:
    void init() {
        fx = std::make_unique<testing::Fixture>();
        fx->props.set(QStringLiteral("startyear"), 2027);
        sp = std::make_unique<ui::ScriptedPrompter>();
        scope = std::make_unique<ui::ScriptedPrompter::Scope>(*sp);
    }
    void cleanup() {
        // Taken down in the reverse order of init(): the scope first, since it refers to the
        // prompter.
        scope.reset();
        sp.reset();
        fx.reset();
    }

    void writesPagesTextAndSize() {
        const QString file = QDir(Paths::pdf()).filePath(QStringLiteral("bjanuarycd.pdf"));
        QVERIFY(!QDir(Paths::pdf()).exists()); // the folder is made when missing
        PdfOutput out;
        // Zero means success, for setFile() as for complete().
        QCOMPARE(out.setFile(file), 0);
        out.render(fixturePage(), *fx->host);
        QVERIFY(!QFile::exists(file)); // the final name appears only when complete
        QCOMPARE(out.complete(), 0);
        // Exactly one file in the folder: the temporary one it was written to has gone.
        QCOMPARE(leftovers(Paths::pdf()), QStringList{"bjanuarycd.pdf"});
        auto doc = load(file);
        QVERIFY(doc && !doc->isLocked());
        QCOMPARE(doc->numPages(), 1);
        QCOMPARE(doc->page(0)->pageSizeF(), QSizeF(342, 396)); // 4.75 x 5.5 in, in points
        const QString text = allText(*doc);
        QVERIFY2(text.contains(QStringLiteral("Hello Calendra")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("2027")));
        // Finishing a file neither opens it nor tells the user anything; that is left to the
        // caller.
        QVERIFY(sp->urls.isEmpty());
        QVERIFY(sp->messages.isEmpty());
    }

    // Both ways of writing are tried, since a file with passwords takes the additional qpdf step.
    void finishedFileHasUsualPermissions_data() {
        QTest::addColumn<bool>("encrypted");
        QTest::newRow("plain") << false;
        QTest::newRow("with passwords") << true;
    }
    void finishedFileHasUsualPermissions() {
        // As any new file of the user's: what the umask allows, not the temporary file's owner-only.
        QFETCH(bool, encrypted);
        // The umask is set so that the outcome does not depend on who runs the test: 0666 without
        // the bits of 022 is 0644.
        const mode_t before = ::umask(022);
        PdfOutput out;
        if (encrypted)
            out.setPasswords(QStringLiteral("u"), QString());
        QCOMPARE(out.setFile(QDir(Paths::pdf()).filePath(QStringLiteral("shared.pdf"))), 0);
        out.render(fixturePage(), *fx->host);
        // The result is kept and compared after the umask is back, because a failing QCOMPARE
        // leaves the function at once.
        const int result = out.complete();
        ::umask(before);
        QCOMPARE(result, 0);
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(out.fileName()).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 0777), 0644);
    }

    void pageSizeAndSeveralLayouts() {
        PdfOutput out;
        // The size set here takes the place of the layout's own 4.75 x 5.5 in: 8.5 x 11 in are 612
        // x 792 points.
        out.setPageSize(85000, 110000);
        QCOMPARE(out.setFile(QStringLiteral("../pdf/nbackcover.pdf")), 0); // relative to sources
        out.render(fixturePage(), *fx->host);
        out.render(fixturePage(), *fx->host);
        QCOMPARE(out.complete(), 0);
        // The relative name has become a full path without the "..".
        QCOMPARE(out.fileName(), QDir(Paths::pdf()).filePath(QStringLiteral("nbackcover.pdf")));
        auto doc = load(out.fileName());
        QCOMPARE(doc->numPages(), 2);
        QCOMPARE(doc->page(1)->pageSizeF(), QSizeF(612, 792));
    }

    void landscapeSheet() {
        Layout l = fixturePage();
        // Wider than high: 8.5 x 4.25 in must come out as 612 x 306 points, with the sides not
        // exchanged.
        l.pageWidth = 85000;
        l.pageHeight = 42500;
        PdfOutput out;
        QCOMPARE(out.setFile(QDir(Paths::pdf()).filePath(QStringLiteral("desk.pdf"))), 0);
        out.render(l, *fx->host);
        QCOMPARE(out.complete(), 0);
        QCOMPARE(load(out.fileName())->page(0)->pageSizeF(), QSizeF(612, 306));
    }

    void passwords() {
        const QString file = QDir(Paths::pdf()).filePath(QStringLiteral("locked.pdf"));
        PdfOutput out;
        out.setPasswords(QStringLiteral("user-secret"), QStringLiteral("owner-secret"));
        QCOMPARE(out.setFile(file), 0);
        out.render(fixturePage(), *fx->host);
        QCOMPARE(out.complete(), 0);
        // No unprotected copy may stay beside the locked file.
        QCOMPARE(leftovers(Paths::pdf()), QStringList{"locked.pdf"});
        auto closed = load(file);
        QVERIFY(closed && closed->isLocked());
        auto wrong = load(file, "guess");
        // A wrong password may give no document or a locked one; either counts as refused.
        QVERIFY(!wrong || wrong->isLocked());
        // Both the user's and the owner's password open the file and give its text.
        for (const char* pw : {"user-secret", "owner-secret"}) {
            auto open = load(file, pw);
            QVERIFY(open && !open->isLocked());
            QVERIFY(open->isEncrypted());
            QVERIFY(allText(*open).contains(QStringLiteral("Hello Calendra")));
        }
        QFile raw(file);
        QVERIFY(raw.open(QIODevice::ReadOnly));
        const QByteArray bytes = raw.readAll();
        // The password itself must not stand readable in the file.
        QVERIFY(!bytes.contains("user-secret"));
        QVERIFY(bytes.contains("/AESV3")); // AES-256
    }

    // Both rows expect the same: fonts are embedded even when the caller did not ask for it.
    void fontsEmbedded_data() {
        QTest::addColumn<bool>("embed");
        QTest::newRow("asked") << true;
        QTest::newRow("not asked") << false;
    }
    void fontsEmbedded() {
        QFETCH(bool, embed);
        PdfOutput out;
        out.setEmbedFonts(embed);
        QCOMPARE(out.setFile(QDir(Paths::pdf()).filePath(QStringLiteral("fonts.pdf"))), 0);
        out.render(fixturePage(), *fx->host);
        QCOMPARE(out.complete(), 0);
        const QList<Poppler::FontInfo> fonts = load(out.fileName())->fonts();
        // Without this check an empty list would pass the loop below unexamined.
        QVERIFY(!fonts.isEmpty());
        for (const Poppler::FontInfo& f : fonts)
            QVERIFY2(f.isEmbedded(), qPrintable(f.name()));
    }

    // The blocker column says what stands in the way: a trailing slash makes it a folder, any
    // other text a file, and an empty one nothing.
    void namingFailures_data() {
        QTest::addColumn<QString>("blocker"); // a file or folder put in the way
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("code");
        // A plain file named "pdf" takes the place of the folder, so the folder cannot be made.
        QTest::newRow("pdf folder is a file") << "pdf"
                                              << "pdf/acover.pdf" << int(pdf::FolderNotCreated);
        // Here the folder can be made, but the name of the PDF itself already belongs to a folder.
        QTest::newRow("name is a folder") << "pdf/acover.pdf/"
                                          << "pdf/acover.pdf" << int(pdf::NotWritable);
        QTest::newRow("no name") << ""
                                 << "" << int(pdf::NoFileName);
    }
    void namingFailures() {
        QFETCH(QString, blocker);
        QFETCH(QString, name);
        QFETCH(int, code);
        if (blocker.endsWith(QLatin1Char('/')))
            QDir(fx->dir.path()).mkpath(blocker);
        else if (!blocker.isEmpty()) {
            // Opening for writing is enough to create the file; it stays empty.
            QFile f(fx->path(blocker));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // The answer and the sentence to tell are the caller's to show: nothing is shown here.
        PdfOutput out;
        // An empty name is passed on as it is and not turned into a path, so that setFile() really
        // sees no name.
        QCOMPARE(out.setFile(name.isEmpty() ? name : fx->path(name)), code);
        QVERIFY(sp->messages.isEmpty());
        const QString shown =
            name.isEmpty() ? QStringLiteral("(no name)") : QDir::toNativeSeparators(fx->path(name));
        QVERIFY2(out.errorText().startsWith(QStringLiteral("The PDF file %1 cannot be written: ").arg(shown)),
                 qPrintable(out.errorText()));
        // After a refused name the object takes no pages, and complete() answers NotNamed instead
        // of repeating the first code.
        QVERIFY_THROWS_EXCEPTION(Error, out.render(fixturePage(), *fx->host));
        QCOMPARE(out.complete(), int(pdf::NotNamed));
    }

    void failedRunLeavesNoFile() {
        // An earlier run's file of the same name goes too: it must not pass for this run's output.
        const QString file = QDir(Paths::pdf()).filePath(QStringLiteral("acover.pdf"));
        QDir().mkpath(Paths::pdf());
        {
            QFile old(file);
            // Stands for the file of an earlier run; the check after the failed run expects it to
            // be gone as well.
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("%PDF-1.4 old");
        }
        Layout bad = fixturePage();
        // The host has no such property, so evaluating the second row throws while the page is
        // being drawn.
        bad.rows[1].expr = QStringLiteral("host.nosuch");
        {
            PdfOutput out;
            QCOMPARE(out.setFile(file), 0);
            QVERIFY_THROWS_EXCEPTION(Error, out.render(bad, *fx->host));
            // The exception has already given up the file, so there is nothing left to complete.
            QCOMPARE(out.complete(), int(pdf::NotNamed));
        }
        QVERIFY(leftovers(Paths::pdf()).isEmpty());

        // Dropped without completing: the temporary file goes, nothing takes the name.
        {
            // The inner block ends the object's life without complete(), which leaves the clearing
            // up to the destructor.
            PdfOutput out;
            QCOMPARE(out.setFile(file), 0);
            out.render(fixturePage(), *fx->host);
        }
        QVERIFY(leftovers(Paths::pdf()).isEmpty());
    }

    void failedRenameReported() {
        const QString file = QDir(Paths::pdf()).filePath(QStringLiteral("cfebimage.pdf"));
        PdfOutput out;
        QCOMPARE(out.setFile(file), 0);
        out.render(fixturePage(), *fx->host);
        // Made after setFile(), which would otherwise have refused the name with NotWritable. A
        // file cannot be renamed over a folder, so the failure comes at the last step of
        // complete().
        QDir().mkpath(file + QStringLiteral("/inside")); // something makes a folder of that name meanwhile
        QCOMPARE(out.complete(), int(pdf::RenameFailed));
        QVERIFY(sp->messages.isEmpty());
        QVERIFY2(
            out.errorText().startsWith(
                QStringLiteral("The PDF file %1 cannot be written: ").arg(QDir::toNativeSeparators(file))),
            qPrintable(out.errorText()));
        QVERIFY(sp->urls.isEmpty());
        // The temporary file is removed although the rename failed. The folder in the way does not
        // appear here because leftovers() lists files alone.
        QCOMPARE(leftovers(Paths::pdf()), QStringList{});
        // The folder that took the name is left as it was.
        QVERIFY(QFileInfo(file).isDir());
    }

    void fileCutShortIsNoSuccess_data() {
        QTest::addColumn<bool>("encrypted");
        QTest::newRow("plain") << false;
        QTest::newRow("with passwords") << true;
    }
    void fileCutShortIsNoSuccess() {
        // A full disk: the writer's output stops part way. That file must not pass for a PDF.
        QFETCH(bool, encrypted);
        // The picture adds data to the page, so that the file outgrows the limit set below.
        fx->props.set(QStringLiteral("photo"),
                      fx->picture(QStringLiteral("noise.png"), QSize(600, 600), Qt::red, Qt::blue));
        Layout l = fixturePage();
        LayoutObject pic = testing::object(Picture, 5000, 20000, 20000, 20000);
        pic.picexpr = QStringLiteral("host.photo");
        l.rows.append(pic);
        const QString file = QDir(Paths::pdf()).filePath(QStringLiteral("full.pdf"));
        PdfOutput out;
        if (encrypted)
            out.setPasswords(QStringLiteral("u"), QStringLiteral("o"));
        QCOMPARE(out.setFile(file), 0);
        out.render(l, *fx->host);
        rlimit before{};
        // The old limit is kept. Just the soft limit is lowered, since a process may raise that
        // again up to its unchanged hard limit.
        getrlimit(RLIMIT_FSIZE, &before);
        rlimit small = before;
        small.rlim_cur = 3000; // bytes a file may grow to
        // By default SIGXFSZ ends the process when a file reaches the limit. Ignored, it lets the
        // write fail with an error, which is what complete() has to notice.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        // The limit holds around this call alone, so the failure falls into the completion and not
        // into naming or drawing.
        const int result = out.complete();
        // Limit and signal handler are restored before the checks, whose failure would leave the
        // function.
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, oldHandler);
        // Any code but zero will do: this is a size limit and not a full disk, which has a test of
        // its own.
        QVERIFY(result != 0);
        QVERIFY(!QFile::exists(file));
        QCOMPARE(leftovers(Paths::pdf()), QStringList{});
        QVERIFY(sp->messages.isEmpty());
        QVERIFY2(out.errorText().contains(QDir::toNativeSeparators(file)), qPrintable(out.errorText()));
    }

    // The qpdf step is a module loaded on first use: one that cannot be loaded makes a failed
    // file with a reason, never a success. Runs in a child process, whose module is not loaded yet.
    void unloadableModuleFailsTheFile() {
        QTemporaryDir modules;
        // Carries the module's file name but holds plain text, so it is found and then cannot be
        // loaded.
        QFile broken(QDir(modules.path()).filePath(QStringLiteral("libcalendra_qpdfstep.so")));
        QVERIFY(broken.open(QIODevice::WriteOnly) && broken.write("not a library") > 0);
        broken.close();
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("CALENDRA_MODULES"), modules.path());
        // Without this variable the child's test function would skip itself.
        env.insert(QStringLiteral("CALENDRA_TEST_BROKEN_MODULE"), QStringLiteral("1"));
        child.setProcessEnvironment(env);
        // Error output is merged in, so a failing check below can show all that the child said.
        child.setProcessChannelMode(QProcess::MergedChannels);
        // Qt Test runs just the functions named on the command line, here the one.
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("brokenModuleChild")});
        QVERIFY(child.waitForFinished(120000));
        const QByteArray output = child.readAll();
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.constData());
        // The exit code alone is not enough: a skipped test also ends with zero. The PASS line
        // proves that the child's test ran.
        QVERIFY2(output.contains("PASS   : TestPdfOutput::brokenModuleChild"), output.constData());
    }
    // The other half of the test above. In a normal run of the program it skips itself, because
    // the module may already be loaded there.
    void brokenModuleChild() {
        if (qEnvironmentVariableIsEmpty("CALENDRA_TEST_BROKEN_MODULE"))
            QSKIP("run by unloadableModuleFailsTheFile");
        const QString file = QDir(Paths::pdf()).filePath(QStringLiteral("nomodule.pdf"));
        PdfOutput out;
        out.setPasswords(QStringLiteral("u"), QString()); // the qpdf step is needed
        QCOMPARE(out.setFile(file), 0);
        out.render(fixturePage(), *fx->host);
        // The missing module shows at completion, not earlier: naming and drawing have succeeded
        // without it.
        QCOMPARE(out.complete(), int(pdf::WriteFailed));
        QVERIFY(!QFile::exists(file));
        QCOMPARE(leftovers(Paths::pdf()), QStringList{});
        QVERIFY2(out.errorText().contains(QStringLiteral("module")), qPrintable(out.errorText()));
    }

    // A file whose photos cannot all be read is still written, with empty slots; it names each
    // photo, its page and the reason for the caller to tell.
    void unreadablePhotosAreListed() {
        const QString good = fx->picture(QStringLiteral("good.png"), QSize(60, 40), Qt::red);
        const QString missing = QDir(Paths::sources()).filePath(QStringLiteral("gone.jpg"));
        // Named like a JPEG but holding text, to tell "not a picture" from "missing".
        const QString text = QDir(Paths::sources()).filePath(QStringLiteral("notes.jpg"));
        QFile t(text);
        QVERIFY(t.open(QIODevice::WriteOnly));
        t.write("not a picture");
        t.close();
        Layout l = fixturePage();
        LayoutObject pic = testing::object(Picture, 5000, 20000, 20000, 20000);
        pic.picexpr = QStringLiteral("host.photo");
        l.rows.append(pic);
        PdfOutput out;
        const QString file = QDir(Paths::pdf()).filePath(QStringLiteral("photos.pdf"));
        QCOMPARE(out.setFile(file), 0);
        // One page for each photo: page 1 is good, pages 2 and 4 lack the same file and page 3 has
        // the text file.
        for (const QString& photo : {good, missing, text, missing}) {
            fx->props.set(QStringLiteral("photo"), photo);
            out.render(l, *fx->host);
        }
        // Unreadable photos do not make the file a failure.
        QCOMPARE(out.complete(), 0);
        QVERIFY(QFileInfo(file).isFile());
        QVERIFY(sp->messages.isEmpty());
        QStringList listed;
        for (const UnreadablePicture& u : out.unreadable())
            listed << QStringLiteral("%1 %2 %3").arg(u.page).arg(u.path, pictureFaultText(u.fault));
        // Pages count from 1, and the photo missing twice is listed twice, once for each page.
        QCOMPARE(listed, (QStringList{QStringLiteral("2 %1 missing").arg(missing),
                                      QStringLiteral("3 %1 not a picture").arg(text),
                                      QStringLiteral("4 %1 missing").arg(missing)}));
    }

    // A JPEG whose data ends early (a copy cut short) is listed with that reason and its place
    // is left empty, whether it would go in as it is or be scaled: never the flat grey that
    // the decoder makes up for the missing rows.
    void cutShortJpegIsListed_data() {
        QTest::addColumn<int>("frame"); // ten-thousandths of an inch; 2 in is the photo's own 600 px
        QTest::addColumn<bool>("progressive");
        // 20000 is 2 in, which at 300 dpi is 600 pixels, the photo's own width. The other rows use
        // 1 in, or 300 pixels, so there the photo would have to be scaled.
        QTest::newRow("at its own size") << 20000 << false;
        QTest::newRow("scaled") << 10000 << false;
        QTest::newRow("progressive, scaled") << 10000 << true;
    }
    void cutShortJpegIsListed() {
        QFETCH(int, frame);
        QFETCH(bool, progressive);
        QImage photo(600, 600, QImage::Format_RGB32);
        for (int y = 0; y < photo.height(); ++y)
            for (int x = 0; x < photo.width(); ++x)
                photo.setPixel(x, y, qRgb(200 + (x * 7 + y * 3) % 56, (x * y) % 50, 30 + (x ^ y) % 60));
        QByteArray whole;
        {
            // The block ends the writer and the buffer before their bytes are used.
            QBuffer b(&whole);
            QImageWriter w(&b, "jpeg");
            w.setQuality(95);
            w.setProgressiveScanWrite(progressive);
            QVERIFY(w.write(photo));
        }
        const QString cut = QDir(Paths::sources()).filePath(QStringLiteral("cut.jpg"));
        QFile f(cut);
        // The first two fifths of the JPEG are kept, so it begins as a proper file and breaks off
        // in its data.
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(whole.left(whole.size() * 2 / 5)) > 0);
        f.close();
        Layout l = fixturePage();
        LayoutObject pic = testing::object(Picture, 5000, 20000, frame, frame);
        pic.picexpr = QStringLiteral("host.photo");
        l.rows.append(pic);
        PdfOutput out;
        QCOMPARE(out.setFile(QDir(Paths::pdf()).filePath(QStringLiteral("cut.pdf"))), 0);
        // A sound photo goes on the first page, so the damaged one must be reported for page 2 and
        // not simply for the first.
        fx->props.set(QStringLiteral("photo"),
                      fx->picture(QStringLiteral("fine.png"), QSize(60, 40), Qt::red));
        out.render(l, *fx->host);
        fx->props.set(QStringLiteral("photo"), cut);
        out.render(l, *fx->host);
        out.finishPages();
        QCOMPARE(out.complete(), 0);
        QStringList listed;
        for (const UnreadablePicture& u : out.unreadable())
            listed << QStringLiteral("%1 %2 %3").arg(u.page).arg(u.path, pictureFaultText(u.fault));
        QCOMPARE(listed, QStringList{QStringLiteral("2 %1 data ends early").arg(cut)});
        auto doc = load(out.fileName());
        QVERIFY(doc);
        const QImage page = doc->page(1)->renderToImage(72, 72);
        // The frame in pixels at 72 dpi: 5000 becomes 36, 20000 becomes 144, and the side is 144
        // or 72 depending on the row.
        const QRect place(36, 144, frame * 72 / 10000, frame * 72 / 10000);
        // Two corners and the centre, since a partly decoded photo could leave one end filled and
        // the other empty. The 4 pixels keep the points off the edges.
        for (const QPoint at :
             {place.topLeft() + QPoint(4, 4), place.center(), place.bottomRight() - QPoint(4, 4)})
            QVERIFY2(page.pixelColor(at) == QColor(Qt::white), qPrintable(page.pixelColor(at).name()));
    }

    // A finished file is flushed to the disk before the rename that gives it its name, and its
    // folder after that rename: a PDF file finished in the background and a layout saved, in a
    // child process whose flushes and renames are logged.
    void finishedFilesAreFlushedBeforeTheirRename() {
        QTemporaryDir logs;
        const QString log = logs.filePath(QStringLiteral("sync.log"));
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // CALENDRA_SYNCLOG comes from the build and names the library that logs the calls;
        // preloaded, its functions stand before those of the C library.
        env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(CALENDRA_SYNCLOG));
        env.insert(QStringLiteral("CALENDRA_SYNC_LOG"), log);
        env.insert(QStringLiteral("CALENDRA_TEST_FLUSH_CHILD"), QStringLiteral("1"));
        child.setProcessEnvironment(env);
        // The child runs flushChild() alone, so the log holds what that test and its start-up did.
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("flushChild")});
        QVERIFY(child.waitForFinished(120000));
        const QString output = QString::fromLocal8Bit(child.readAllStandardOutput());
        QVERIFY2(child.exitCode() == 0 &&
                     output.contains(QStringLiteral("PASS   : TestPdfOutput::flushChild")),
                 qPrintable(output + QString::fromLocal8Bit(child.readAllStandardError())));
        QFile f(log);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QStringList lines =
            QString::fromLocal8Bit(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // The child prints the full path of each finished file after "FILE ", the 5 characters cut
        // off here.
        QStringList finals;
        for (const QString& line : output.split(QLatin1Char('\n')))
            if (line.startsWith(QStringLiteral("FILE ")))
                finals << line.mid(5).trimmed();
        QCOMPARE(finals.size(), 2);
        for (const QString& final : finals) {
            // The last commit of the file: of the layout, its rewrite.
            const auto last = std::find_if(lines.rbegin(), lines.rend(), [&](const QString& l) {
                return l.startsWith(QStringLiteral("rename\t")) && l.endsWith(QLatin1Char('\t') + final);
            });
            QVERIFY2(last != lines.rend(), qPrintable(final + QStringLiteral(" in:\n") + lines.join('\n')));
            // base() of a reverse iterator points one past the entry it stands for, so one step
            // back gives the same line as a forward iterator.
            const auto renamed = std::prev(last.base());
            // The names the file had before (an unnamed file is linked to a temporary name first).
            QStringList names{renamed->section(QLatin1Char('\t'), 1, 1)};
            bool flushed = false;
            // Goes backwards from the final rename and collects earlier names on the way. For
            // "flush A", "rename A B", "rename B final" it starts with B, meets the rename that
            // adds A, and then finds A flushed. Reading forwards would meet the flush before
            // knowing that A matters.
            for (auto it = renamed; it != lines.begin() && !flushed;) {
                const QStringList words = (--it)->split(QLatin1Char('\t'));
                if (words[0] == QLatin1String("rename") && names.contains(words.value(2)))
                    names << words[1];
                flushed = words[0] == QLatin1String("flush") && names.contains(words.value(1));
            }
            QVERIFY2(flushed,
                     qPrintable(names.join(", ") + QStringLiteral(" flushed before the rename in:\n") +
                                lines.join('\n')));
            // Searched from the rename onwards, because a flush of the folder before it would not
            // cover the new name.
            QVERIFY2(std::find(renamed, lines.end(),
                               QStringLiteral("flushdir\t") + QFileInfo(final).absolutePath()) != lines.end(),
                     qPrintable(final + QStringLiteral("'s folder flushed after its rename in:\n") +
                                lines.join('\n')));
        }
    }
    // Does the work whose log finishedFilesAreFlushedBeforeTheirRename() reads; without the
    // variable it skips itself.
    void flushChild() {
        if (qEnvironmentVariableIsEmpty("CALENDRA_TEST_FLUSH_CHILD"))
            QSKIP("run by finishedFilesAreFlushedBeforeTheirRename");
        Layout l = fixturePage();
        LayoutObject pic = testing::object(Picture, 5000, 20000, 20000, 20000);
        pic.picture = fx->picture(QStringLiteral("flushed.jpg"), QSize(300, 200), Qt::blue);
        l.rows.append(pic);
        PdfOutput out;
        QCOMPARE(out.setFile(QDir(Paths::pdf()).filePath(QStringLiteral("flushed.pdf"))), 0);
        out.render(l, *fx->host);
        // Sends the writing to the background before complete(), so the flushes made on that path
        // are the ones logged.
        out.finishPages();
        QCOMPARE(out.complete(), 0);
        l.name = QStringLiteral("flushed");
        l.save(); // a new file, then one rewritten
        // The changed width gives the second save something new to write.
        l.pageWidth += 100;
        l.save();
        // Read by the parent from standard output, which expects exactly these two lines.
        std::printf("FILE %s\nFILE %s\n", qPrintable(out.fileName()), qPrintable(Layout::pathFor(l.name)));
    }

    // A disk that fills up is told as a full disk (root can mount a small one; elsewhere skipped).
    void fullDiskIsToldAsFull() {
        QTemporaryDir mnt;
        // The user id is tested first, so without root no mount is attempted. The size of 64 KiB
        // has to be less than the PDF needs.
        if (::geteuid() != 0 || QProcess::execute(QStringLiteral("mount"), {"-t", "tmpfs", "-o", "size=64k",
                                                                            "tmpfs", mnt.path()}) != 0)
            QSKIP("no small file system can be mounted here");
        // Unmounts however the test ends. It is declared after mnt and so runs before that folder
        // is removed.
        auto unmount = qScopeGuard([&] { QProcess::execute(QStringLiteral("umount"), {mnt.path()}); });
        QImage noise(700, 700, QImage::Format_RGB32);
        quint32 x = 12345;
        for (int y = 0; y < noise.height(); ++y)
            for (int i = 0; i < noise.width(); ++i)
                noise.setPixel(i, y, (x = x * 1664525u + 1013904223u) >> 8);
        // The photo lies in the sources folder and takes no room on the small disk.
        const QString photo = QDir(Paths::sources()).filePath(QStringLiteral("noise.png"));
        QVERIFY(noise.save(photo));
        fx->props.set(QStringLiteral("photo"), photo);
        Layout l = fixturePage();
        LayoutObject pic = testing::object(Picture, 5000, 20000, 20000, 20000);
        pic.picexpr = QStringLiteral("host.photo");
        l.rows.append(pic);
        PdfOutput out;
        const QString file = QDir(mnt.path()).filePath(QStringLiteral("full.pdf"));
        QCOMPARE(out.setFile(file), 0);
        out.render(l, *fx->host);
        QCOMPARE(out.complete(), int(pdf::DiskFull));
        QVERIFY(!QFile::exists(file));
        // The unfinished file must be removed from the full disk too.
        QCOMPARE(leftovers(mnt.path()), QStringList{});
        QVERIFY(sp->messages.isEmpty());
        QVERIFY2(out.errorText().endsWith(": the disk is full."), qPrintable(out.errorText()));
    }

    void photosAtMost300Dpi() {
        // A 3000 x 2000 photo placed 2 x 1.33 in: 600 x 400 pixels are all that print needs.
        const QString photo = fx->picture(QStringLiteral("big.jpg"), QSize(3000, 2000), Qt::darkGreen);
        fx->props.set(QStringLiteral("photo"), photo);
        Layout l = fixturePage();
        // At 300 dpi the frame of 20000 by 13333 comes to 600 by 400 pixels.
        LayoutObject pic = testing::object(Picture, 5000, 20000, 20000, 13333);
        pic.picexpr = QStringLiteral("host.photo");
        pic.scaling = Scaling::Stretch;
        l.rows.append(pic);
        PdfOutput out;
        QCOMPARE(out.setFile(QDir(Paths::pdf()).filePath(QStringLiteral("photo.pdf"))), 0);
        out.render(l, *fx->host);
        out.render(l, *fx->host); // the same photo on a second page is not decoded again
        QCOMPARE(out.complete(), 0);
        // Two pages but one decode, so the second page used the picture prepared for the first.
        QCOMPARE(out.pictureDecodes(), 1);

        // An outside tool reads the sizes. Where it is not installed the test ends as skipped,
        // after the checks that need no tool.
        QProcess p;
        p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), out.fileName()});
        if (!p.waitForStarted())
            QSKIP("pdfimages is not installed");
        QVERIFY(p.waitForFinished());
        const QStringList lines =
            QString::fromLocal8Bit(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 4); // two heading lines, one image per page
        for (const QString& line : lines.mid(2)) {
            // The table is padded with blanks, so runs of them are reduced to one before
            // splitting; the fourth and fifth columns are width and height.
            const QStringList cols = line.simplified().split(' ');
            QVERIFY2(cols[3].toInt() <= 600 && cols[4].toInt() <= 400, qPrintable(line));
            // The lower bound catches a picture reduced further than 300 dpi asks for.
            QVERIFY2(cols[3].toInt() >= 590, qPrintable(line));
        }
    }

    void photoBytesChosen() {
        // Three photos framed 2 x 1.33 in, one a page: 600 x 400 pixels print at 300 dpi.
        // An upright colour JPEG of that size goes in byte for byte; one with a camera turn is
        // decoded, turned and encoded (400 x 600 shown, cut to the frame's 400 x 400); a bigger one
        // is scaled to the frame's 600 x 400.
        const QString own =
            fx->picture(QStringLiteral("own.jpg"), QSize(600, 400), Qt::darkGreen, Qt::yellow);
        const QString turned = QDir(Paths::sources()).filePath(QStringLiteral("turned.jpg"));
        {
            QImageWriter w(turned, "jpeg");
            // Without a stored turn the second photo would be an ordinary upright one and the
            // counts below would not hold.
            if (!w.supportsOption(QImageIOHandler::ImageTransformation))
                QSKIP("this JPEG writer stores no orientation");
            // The writer records the turn beside the pixels, which stay 600 x 400; a reader that
            // heeds it shows 400 x 600.
            w.setTransformation(QImageIOHandler::TransformationRotate90);
            QImage img(600, 400, QImage::Format_RGB32);
            img.fill(Qt::red);
            QVERIFY(w.write(img));
        }
        const QString big = fx->picture(QStringLiteral("big.jpg"), QSize(3000, 2000), Qt::blue);
        Layout l = fixturePage();
        LayoutObject pic = testing::object(Picture, 5000, 20000, 20000, 13333);
        pic.picexpr = QStringLiteral("host.photo");
        pic.scaling = Scaling::Stretch;
        l.rows.append(pic);
        PdfOutput out;
        QCOMPARE(out.setFile(QDir(Paths::pdf()).filePath(QStringLiteral("photos.pdf"))), 0);
        // The order fixes the pages looked at below: page 1 has the unchanged photo, page 2 the
        // turned one and page 3 the big one.
        for (const QString& p : {own, turned, big}) {
            fx->props.set(QStringLiteral("photo"), p);
            out.render(l, *fx->host);
        }
        QCOMPARE(out.complete(), 0);
        QCOMPARE(out.pictureDecodes(), 2); // the original bytes need no decode

        const QList<PdfImage> images = pdfImages(out.fileName());
        QCOMPARE(images.size(), 3);
        const QByteArray ownBytes = fileBytes(own);
        int same = 0;
        QList<QSize> sizes;
        for (const PdfImage& i : images) {
            QCOMPARE(i.filter, QByteArray("/DCTDecode"));
            // Counts the images whose stored bytes equal the source file; exactly one may, the
            // photo that needed no change.
            same += i.raw == ownBytes;
            sizes << i.size;
            // Whatever way the bytes were chosen, each image must decode as a JPEG.
            QVERIFY(!QImage::fromData(i.raw, "jpeg").isNull());
        }
        QCOMPARE(same, 1);
        QVERIFY(sizes.contains(QSize(600, 400)));
        QVERIFY(sizes.contains(QSize(400, 400)));
        // The unchanged photo and the scaled big one both have this size.
        QCOMPARE(sizes.count(QSize(600, 400)), 2);

        // The pages show the pictures put in (1 in = 72 px: the frame spans 36..180 by 144..240).
        auto doc = load(out.fileName());
        QVERIFY(doc);
        const QImage p1 = doc->page(0)->renderToImage(72, 72);
        // The frame's middle is at x = 108, so 60 lies in the green half and 160 in the yellow
        // one. The bounds are loose because JPEG colours are not exact.
        QVERIFY2(p1.pixelColor(60, 190).green() > 80 && p1.pixelColor(60, 190).red() < 60,
                 qPrintable(p1.pixelColor(60, 190).name()));
        QVERIFY(p1.pixelColor(160, 190).red() > 200 && p1.pixelColor(160, 190).green() > 200);
        const QImage p2 = doc->page(1)->renderToImage(72, 72);
        QVERIFY(p2.pixelColor(100, 190).red() > 200 && p2.pixelColor(100, 190).green() < 60);
        const QImage p3 = doc->page(2)->renderToImage(72, 72);
        QVERIFY(p3.pixelColor(100, 190).blue() > 200 && p3.pixelColor(100, 190).red() < 60);
    }

    void finishedInTheBackground() {
        // Files whose pages are finished go on to be written on worker threads and are completed
        // in turn; one left uncompleted leaves nothing behind, and no page follows the finish.
        const QString photo = fx->picture(QStringLiteral("bg.jpg"), QSize(1200, 800), Qt::blue);
        fx->props.set(QStringLiteral("photo"), photo);
        Layout l = fixturePage();
        LayoutObject pic = testing::object(Picture, 5000, 20000, 20000, 13333);
        pic.picexpr = QStringLiteral("host.photo");
        pic.scaling = Scaling::Stretch;
        l.rows.append(pic);
        // Held by pointers, so that one output can be dropped by itself while the others remain.
        std::vector<std::unique_ptr<PdfOutput>> outs;
        for (int i = 0; i < 3; ++i) {
            outs.push_back(std::make_unique<PdfOutput>());
            // The middle file also takes the qpdf step, among others that do not.
            if (i == 1)
                outs.back()->setPasswords(QStringLiteral("u"), QStringLiteral("o"));
            QCOMPARE(outs.back()->setFile(QDir(Paths::pdf()).filePath(QStringLiteral("bg%1.pdf").arg(i))), 0);
            outs.back()->render(l, *fx->host);
            outs.back()->finishPages();
            QVERIFY_THROWS_EXCEPTION(calendra::Error, outs.back()->render(l, *fx->host));
        }
        QCOMPARE(outs[0]->complete(), 0);
        QCOMPARE(outs[1]->complete(), 0);
        // Dropped after finishPages() but without complete(): its background work must end without
        // leaving a file.
        outs[2].reset();
        QCOMPARE(leftovers(Paths::pdf()),
                 (QStringList{QStringLiteral("bg0.pdf"), QStringLiteral("bg1.pdf")}));
        const QList<PdfImage> images = pdfImages(outs[0]->fileName());
        QCOMPARE(images.size(), 1);
        // The 1200 x 800 photo was brought down to the 2 x 1.33 in frame at 300 dpi.
        QCOMPARE(images[0].size, QSize(600, 400));
        QCOMPARE(images[0].filter, QByteArray("/DCTDecode"));
        // Without a password Poppler may give no document or a locked one; the user's password
        // then opens it.
        QVERIFY(!load(outs[1]->fileName()) || load(outs[1]->fileName())->isLocked());
        auto opened = load(outs[1]->fileName(), "u");
        QVERIFY(opened && !opened->isLocked());
        QCOMPARE(opened->numPages(), 1);
    }

    void filledFrameAndSheetPicture() {
        // A 3000 x 1000 photo (red, green, blue thirds) filling a 1 in square frame: scaled to
        // cover it (900 x 300 at 300 dpi), the middle 300 x 300 shows and is all that goes in. A
        // sheet picture (a JPEG of 80 dpi) shows through two strips of the page: its own bytes go
        // in once. Two pages: still one image of each.
        const QString photo = QDir(Paths::sources()).filePath(QStringLiteral("thirds.jpg"));
        {
            // Three plain colours show which part was cut out: after the cut nothing but the green
            // middle third may be left.
            QImage img(3000, 1000, QImage::Format_RGB32);
            QPainter p(&img);
            p.fillRect(0, 0, 1000, 1000, Qt::red);
            p.fillRect(1000, 0, 1000, 1000, Qt::green);
            p.fillRect(2000, 0, 1000, 1000, Qt::blue);
            p.end();
            QVERIFY(QImageWriter(photo, "jpeg").write(img));
        }
        // On the page of 4.75 x 5.5 in, 380 x 440 pixels are 80 dpi, well below 300, so there is
        // nothing to scale down.
        const QString sheet = fx->picture(QStringLiteral("sheet.jpg"), QSize(380, 440), Qt::yellow);
        fx->props.set(QStringLiteral("photo"), photo);
        Layout l = fixturePage();
        // One strip at the top and one at the bottom, each 1 in high, with the same sheet picture
        // behind both.
        for (int y : {0, 45000}) {
            LayoutObject strip = testing::object(Rectangle, 0, y, 47500, 10000);
            strip.fillpicture = sheet;
            strip.pensize = 0;
            l.rows.append(strip);
        }
        LayoutObject pic = testing::object(Picture, 5000, 20000, 10000, 10000);
        pic.picexpr = QStringLiteral("host.photo");
        pic.scaling = Scaling::Fill;
        l.rows.append(pic);
        PdfOutput out;
        QCOMPARE(out.setFile(QDir(Paths::pdf()).filePath(QStringLiteral("filled.pdf"))), 0);
        out.render(l, *fx->host);
        out.render(l, *fx->host);
        QCOMPARE(out.complete(), 0);
        // The one decode is the photo's; the sheet goes in as its own bytes, and the second page
        // decodes nothing.
        QCOMPARE(out.pictureDecodes(), 1);

        const QList<PdfImage> images = pdfImages(out.fileName());
        // Each page places three pictures, two strips and a frame, so six placements share two
        // stored images.
        QCOMPARE(images.size(), 2);
        QList<QSize> sizes;
        int same = 0;
        for (const PdfImage& i : images) {
            QCOMPARE(i.filter, QByteArray("/DCTDecode"));
            sizes << i.size;
            same += i.raw == fileBytes(sheet);
        }
        QCOMPARE(same, 1);
        QVERIFY(sizes.contains(QSize(300, 300)));
        QVERIFY(sizes.contains(QSize(380, 440)));

        // 72 px an inch: the frame spans 36..108 by 144..216, the strips 0..72 and 324..396 down.
        auto doc = load(out.fileName());
        QVERIFY(doc);
        // The second page is looked at, because it has to find the images stored for the first.
        const QImage page = doc->page(1)->renderToImage(72, 72);
        // Along the frame's diagonal, near both corners and in the middle. Had the photo been
        // squeezed or fitted in whole, red, blue or empty space would show near the corners.
        for (const QPoint p : {QPoint(40, 148), QPoint(72, 180), QPoint(104, 212)}) {
            const QColor c = page.pixelColor(p);
            QVERIFY2(c.green() > 100 && c.red() < 60 && c.blue() < 60, qPrintable(c.name()));
        }
        // One point in each strip, both yellow like the sheet.
        for (const QPoint p : {QPoint(10, 10), QPoint(300, 380)}) {
            const QColor c = page.pixelColor(p);
            QVERIFY2(c.red() > 200 && c.green() > 200 && c.blue() < 60, qPrintable(c.name()));
        }
        const QColor between = page.pixelColor(10, 250); // no strip there: the sheet shows nothing
        QVERIFY2(between.red() > 240 && between.green() > 240 && between.blue() > 240,
                 qPrintable(between.name()));
    }
};

// Unlike the FTP tests this needs a GUI application, as text is drawn with fonts.
QTEST_MAIN(TestPdfOutput)
#include "tst_pdfoutput.moc"
