// The printing layer tells what a PDF file's writing answers: failures and unreadable photos at
// once without a run, together at a run's end within one; and it opens the viewer.
#include "platform/pdf/pdfoutput.h"
#include "platform/report/runproblems.h"
#include "platform/report/support_fixture.h"
#include "platform/ui/scriptedprompter.h"
#include "printing/pdffiles.h"
#include <QtTest>
#include <optional>

using namespace calendra;
using namespace calendra::report;
using calendra::pdf::PdfOutput;
using namespace calendra::printing;

namespace {

// A one-page layout showing the host's photo.
Layout photoPage() {
    Layout l;
    l.name = QStringLiteral("photopage");
    l.pageWidth = 47500;
    l.pageHeight = 55000;
    l.bandHeight = {0, 0, 55000, 0, 0};
    LayoutObject pic = testing::object(Picture, 5000, 5000, 20000, 20000);
    pic.picexpr = QStringLiteral("host.photo");
    l.rows = {pic};
    return l;
}

QString url(const QString& path) {
    return QUrl::fromLocalFile(path).toString();
}

} // namespace

class TestPdfFiles : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::Fixture> fx;
    std::unique_ptr<ui::ScriptedPrompter> sp;
    std::unique_ptr<ui::ScriptedPrompter::Scope> scope;

    QString pdf(const QString& name) const { return QDir(Paths::pdf()).filePath(name); }

  private slots:
    void init() {
        fx = std::make_unique<testing::Fixture>();
        fx->props.set(QStringLiteral("photo"),
                      fx->picture(QStringLiteral("good.png"), QSize(40, 40), Qt::red));
        sp = std::make_unique<ui::ScriptedPrompter>();
        scope = std::make_unique<ui::ScriptedPrompter::Scope>(*sp);
    }
    void cleanup() {
        scope.reset();
        sp.reset();
        fx.reset();
    }

    // The writer's sentence is told as it stands: at once, or at the run's end within one.
    void failureIsTold_data() {
        QTest::addColumn<bool>("inRun");
        QTest::newRow("alone") << false;
        QTest::newRow("within a run") << true;
    }
    void failureIsTold() {
        QFETCH(bool, inRun);
        QDir().mkpath(pdf(QStringLiteral("acover.pdf"))); // a folder has the file's name
        std::optional<RunProblems> run;
        if (inRun)
            run.emplace();
        PdfOutput out;
        QCOMPARE(namePdf(out, pdf(QStringLiteral("acover.pdf"))), int(pdf::NotWritable));
        const QString expected = QStringLiteral("The PDF file %1 cannot be written: a folder has that name.")
                                     .arg(QDir::toNativeSeparators(pdf(QStringLiteral("acover.pdf"))));
        QCOMPARE(out.errorText(), expected);
        QCOMPARE(sp->messages, inRun ? QStringList() : QStringList{expected});
        if (inRun) {
            run->show();
            QCOMPARE(sp->messages, QStringList{expected});
        }
        QCOMPARE(completePdf(out, true), int(pdf::NotNamed)); // nothing named: nothing opens
        QVERIFY(sp->urls.isEmpty());
    }

    // The photos a finished file could not show are told in one message, then it opens.
    void unreadablePhotosToldThenViewer() {
        const QString missing = QDir(Paths::sources()).filePath(QStringLiteral("gone.jpg"));
        PdfOutput out;
        QCOMPARE(namePdf(out, pdf(QStringLiteral("photos.pdf"))), 0);
        out.render(photoPage(), *fx->host);
        fx->props.set(QStringLiteral("photo"), missing);
        out.render(photoPage(), *fx->host);
        QCOMPARE(completePdf(out, true), 0);
        QCOMPARE(sp->messages.size(), 1);
        QVERIFY2(sp->messages[0].contains(QStringLiteral("photos.pdf, page 2: %1 (missing)").arg(missing)),
                 qPrintable(sp->messages[0]));
        QCOMPARE(sp->urls, QStringList{url(out.fileName())});
    }

    // A batch holds the viewer back: one file opens alone, several open their folder once, and
    // files written with the viewer off stay unshown.
    void viewerBatch_data() {
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("hidden");
        QTest::newRow("none") << 0 << 2;
        QTest::newRow("one") << 1 << 1;
        QTest::newRow("several") << 3 << 1;
    }
    void viewerBatch() {
        QFETCH(int, shown);
        QFETCH(int, hidden);
        QString last;
        {
            ViewerBatch batch;
            {
                ViewerBatch inner; // a nested run adds to the outer batch
                for (int i = 0; i < shown + hidden; ++i) {
                    PdfOutput out;
                    QCOMPARE(namePdf(out, pdf(QStringLiteral("f%1.pdf").arg(i))), 0);
                    out.render(photoPage(), *fx->host);
                    QCOMPARE(completePdf(out, i < shown), 0);
                    if (i < shown)
                        last = out.fileName();
                }
            }
            QVERIFY(sp->urls.isEmpty());
        }
        if (shown == 0)
            QVERIFY(sp->urls.isEmpty());
        else if (shown == 1)
            QCOMPARE(sp->urls, QStringList{url(last)});
        else
            QCOMPARE(sp->urls, QStringList{url(QFileInfo(last).absolutePath())});
        QVERIFY(sp->messages.isEmpty());
    }
};

QTEST_MAIN(TestPdfFiles)
#include "tst_pdffiles.moc"
