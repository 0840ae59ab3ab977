/*
 * Runs the print preview with no user present: a ScriptedPrompter takes over the dialogs, and
 * handlers queued with onExec act on each in turn and return its result. Handlers run inside the
 * print call, so they must be queued before it. Afterwards the tests look at which dialogs came
 * up, in what order, which messages were shown and what was printed. printWithPreview also asks
 * for a printer, while previewToDefaultPrinter does not.
 */
#include "platform/core/error.h"
#include "platform/report/printing.h"
#include "platform/report/support_fixture.h"
#include "platform/ui/scriptedprompter.h"
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QtTest>

using namespace calendra;
using namespace calendra::report;

namespace {

// The page is 4.75 by 5.5 inches, and the one band with a height fills it, so the layout comes to
// a single page. Tests change their own copy.
Layout onePage() {
    Layout l;
    l.name = QStringLiteral("fixture");
    l.pageWidth = 47500;
    l.pageHeight = 55000;
    l.bandHeight = {0, 0, 55000, 0, 0};
    LayoutObject o = testing::object(Field, 5000, 5000, 30000, 5000, QStringLiteral("host.word"));
    o.fontsize = 20;
    l.rows = {o};
    return l;
}

} // namespace

class TestPreview : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::Fixture> fx;

  private slots:
    // The layout prints host.word, and an unknown name is an error while drawing, so the property
    // has to be there before any test runs.
    void init() {
        fx = std::make_unique<testing::Fixture>();
        fx->props.set(QStringLiteral("word"), QStringLiteral("Preview"));
    }
    void cleanup() { fx.reset(); }

    void closingThePreviewPrintsNothing() {
        ui::ScriptedPrompter sp;
        // The scope is declared after the prompter and so destroyed before it; the prompter is
        // never gone while still in use. The other tests keep the same order.
        ui::ScriptedPrompter::Scope scope(sp);
        // No handler is queued, so the preview counts as closed without printing.
        QVERIFY(!printWithPreview(onePage(), *fx->host));
        QCOMPARE(sp.execed, QStringList{"reportpreview"});
    }

    void printWithPrinterChoice() {
        ui::ScriptedPrompter sp;
        ui::ScriptedPrompter::Scope scope(sp);
        const QString out = fx->path(QStringLiteral("printed.pdf"));
        // The start value is one that no preview can report, which shows whether the handler ran
        // at all.
        int pages = -1;
        QSizeF sheet;
        sp.onExec([&](QDialog* d) {
            auto* w = qobject_cast<PreviewWindow*>(d);
            pages = w->pageCount();
            // This must come before the click, as the click prints at once.
            w->printer().setOutputFileName(out); // the "printer" for the test is a PDF file
            // The click does not return until the printer choice is over, so the second handler
            // runs inside this one, and the result read below is already final.
            w->findChild<QPushButton*>(QStringLiteral("printbutton"))->click();
            sheet = w->printer().pageLayout().fullRect(QPageLayout::Inch).size();
            return int(w->result());
        });
        // Checking the name means that any other dialog in second place is rejected, and the print
        // then fails.
        sp.onExec([](QDialog* d) {
            return d->objectName() == QLatin1String("printerchoice") ? int(QDialog::Accepted)
                                                                     : int(QDialog::Rejected);
        });
        QVERIFY(printWithPreview(onePage(), *fx->host));
        QCOMPARE(sp.execed, (QStringList{"reportpreview", "printerchoice"}));
        QCOMPARE(pages, 1);
        // 47500 and 55000 ten-thousandths of an inch: the sheet takes its size from the layout.
        QCOMPARE(sheet, QSizeF(4.75, 5.5));
        QFile f(out);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Every PDF starts with these five bytes, so the output is a real document and not just an
        // empty file.
        QVERIFY(f.read(5) == "%PDF-");
    }

    // A print whose photo cannot be read prints its pages, then says which photo of which page.
    void unreadablePhotoIsToldAfterPrinting() {
        ui::ScriptedPrompter sp;
        ui::ScriptedPrompter::Scope scope(sp);
        // Nothing creates this file, so the path is valid but leads nowhere.
        const QString gone = fx->path(QStringLiteral("gone.jpg"));
        fx->props.set(QStringLiteral("photo"), gone);
        Layout l = onePage();
        LayoutObject pic = testing::object(Picture, 1000, 1000, 20000, 20000);
        pic.picexpr = QStringLiteral("host.photo");
        l.rows.append(pic);
        sp.onExec([&](QDialog* d) {
            auto* w = qobject_cast<PreviewWindow*>(d);
            w->printer().setOutputFileName(fx->path(QStringLiteral("printed.pdf")));
            w->findChild<QPushButton*>(QStringLiteral("printbutton"))->click();
            return int(w->result());
        });
        // The call still reports success: a missing photo does not stop the print.
        QVERIFY(previewToDefaultPrinter(l, *fx->host));
        // The count comes first, so that the message at index 0 is known to exist.
        QCOMPARE(sp.messages.size(), 1);
        QVERIFY2(sp.messages[0].contains(QStringLiteral("printed page 1: %1 (missing)").arg(gone)),
                 qPrintable(sp.messages[0]));
    }

    void photoDecodedOnceForPreviewAndPrint() {
        ui::ScriptedPrompter sp;
        ui::ScriptedPrompter::Scope scope(sp);
        Layout l = onePage();
        LayoutObject pic = testing::object(Picture, 5000, 12000, 30000, 20000);
        pic.picexpr = QStringLiteral("host.photo");
        l.rows << pic;
        fx->props.set(QStringLiteral("photo"),
                      fx->picture(QStringLiteral("p.jpg"), QSize(900, 600), Qt::red));
        int decodes = -1;
        sp.onExec([&](QDialog* d) {
            auto* w = qobject_cast<PreviewWindow*>(d);
            w->printer().setOutputFileName(fx->path(QStringLiteral("printed.pdf")));
            // Drawing the preview first makes the photo decode once before the print asks for it.
            // Without this a count of 1 would say nothing about sharing between the two.
            w->previewWidget()->updatePreview(); // the pages as shown
            if (w->pageCount() != 1)
                return -1; // the preview drew nothing
            w->print();
            // The count covers preview and print together; a print that decoded the photo afresh
            // would make it 2.
            decodes = w->pictureDecodes();
            return int(w->result());
        });
        QVERIFY(previewToDefaultPrinter(l, *fx->host));
        QCOMPARE(decodes, 1);
    }

    void cancelledPrinterChoicePrintsNothing() {
        ui::ScriptedPrompter sp;
        ui::ScriptedPrompter::Scope scope(sp);
        // Only the preview gets a handler. No output file is set, as nothing may be printed.
        sp.onExec([&](QDialog* d) {
            d->findChild<QPushButton*>(QStringLiteral("printbutton"))->click();
            return int(d->result());
        });
        QVERIFY(!printWithPreview(onePage(), *fx->host)); // no driver for the choice: cancelled
        QCOMPARE(sp.execed, (QStringList{"reportpreview", "printerchoice"}));
    }

    void defaultPrinterAsksNoChoice() {
        ui::ScriptedPrompter sp;
        ui::ScriptedPrompter::Scope scope(sp);
        const QString out = fx->path(QStringLiteral("default.pdf"));
        sp.onExec([&](QDialog* d) {
            auto* w = qobject_cast<PreviewWindow*>(d);
            w->printer().setOutputFileName(out);
            // Printing is called directly, without the button, and must not bring up the printer
            // choice.
            w->print();
            return int(w->result());
        });
        QVERIFY(previewToDefaultPrinter(onePage(), *fx->host));
        QCOMPARE(sp.execed, QStringList{"reportpreview"});
        QVERIFY(QFileInfo(out).size() > 0);
    }

    void brokenLayoutOpensNoWindow() {
        ui::ScriptedPrompter sp;
        ui::ScriptedPrompter::Scope scope(sp);
        Layout l = onePage();
        // An expression that does not parse is caught before any dialog opens, which the empty
        // list below confirms.
        l.rows[0].expr = QStringLiteral("host.word +");
        QVERIFY_THROWS_EXCEPTION(Error, printWithPreview(l, *fx->host));
        QVERIFY(sp.execed.isEmpty());
        // An unknown name shows up while drawing: the window closes and the error comes out.
        l.rows[0].expr = QStringLiteral("host.nosuch");
        // This expression parses, and its name is looked up only when the page is drawn, so here a
        // window does open and needs a handler.
        sp.onExec([](QDialog*) { return int(QDialog::Rejected); });
        QVERIFY_THROWS_EXCEPTION(Error, printWithPreview(l, *fx->host));
    }
};

QTEST_MAIN(TestPreview)
#include "tst_preview.moc"
