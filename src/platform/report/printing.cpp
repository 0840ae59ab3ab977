/*
 * Shows a layout in a modal preview and prints it from there on request. Both public calls run
 * previewRun(), which parses the layout, shows the window and then reads its outcome. Preview and
 * printing render through the same printer and picture cache. An error while drawing is kept in
 * failure_, which stops further drawing and closes the window, and is rethrown only after that.
 */
#include "platform/report/printing.h"
#include "platform/report/picturecache.h"
#include "platform/report/runproblems.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"
#include <QDir>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace calendra::report {

// Both sizes are in ten-thousandths of an inch: 8.5 by 11 inches is 85000 by 110000.
void preparePrinter(QPrinter& printer, int w, int h) {
    printer.setFullPage(true);
    printer.setPageLayout(pageLayoutOf(w, h));
}

// The layout and the host are held by reference and must outlive the window; the options are
// copied.
PreviewWindow::PreviewWindow(const PreparedLayout& layout, Host& host, const RenderOptions& options,
                             bool choosePrinter, QWidget* parent)
    : QDialog(parent), layout_(layout), host_(host), options_(options), choose_(choosePrinter),
      pictures_(std::make_unique<PictureCache>()),
      printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    // Only the window's copy of the options changes. From here on the pointer is set, which
    // pictureDecodes() relies on.
    if (!options_.pictures)
        options_.pictures = pictures_.get();
    setObjectName(QStringLiteral("reportpreview"));
    setWindowTitle(QStringLiteral("Preview"));
    // Done before the preview widget gets the printer, so its first pages already have the
    // layout's size.
    preparePrinter(*printer_, layout.layout().pageWidth, layout.layout().pageHeight);

    preview_ = new QPrintPreviewWidget(printer_.get(), this);
    preview_->setObjectName(QStringLiteral("previewpages"));
    connect(preview_, &QPrintPreviewWidget::paintRequested, this, ui::guarded(this, &PreviewWindow::paint));

    auto* print = new QPushButton(QStringLiteral("Print"), this);
    print->setObjectName(QStringLiteral("printbutton"));
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("closebutton"));
    connect(print, &QPushButton::clicked, this, ui::guarded(this, &PreviewWindow::print));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(print);
    buttons->addWidget(close);
    auto* box = new QVBoxLayout(this);
    box->addWidget(preview_, 1);
    box->addLayout(buttons);
    resize(900, 760);
}

PreviewWindow::~PreviewWindow() = default;

int PreviewWindow::pictureDecodes() const {
    return options_.pictures->decodes();
}

void PreviewWindow::paint(QPrinter* printer) {
    // The preview can ask for its pages repeatedly; after a failure they are not drawn again, and
    // the first error is kept.
    if (failure_)
        return;
    try {
        QPainter p(printer);
        pages_ = report::render(layout_, host_, p, options_);
    } catch (...) {
        failure_ = std::current_exception();
        // Queued, so the window closes only after the preview widget's own call has returned; the
        // exception itself must not pass through Qt's code.
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
    }
}

void PreviewWindow::print() {
    if (failure_) {
        reject();
        return;
    }
    if (choose_) {
        QPrintDialog dialog(printer_.get(), this);
        dialog.setObjectName(QStringLiteral("printerchoice"));
        // Qt proposes print.pdf in the home folder; the dialog's file field takes ours instead.
        if (auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
            file && !printFile_.isEmpty())
            file->setText(QDir::toNativeSeparators(printFile_));
        // Cancelling the printer choice closes the preview too, with printed_ still false.
        if (ui::prompter().exec(&dialog) != QDialog::Accepted) {
            reject();
            return;
        }
        // The choice may have changed the sheet; the layout owns the whole page.
        preparePrinter(*printer_, layout_.layout().pageWidth, layout_.layout().pageHeight);
    }
    try {
        std::vector<UnreadablePicture> unreadable;
        RenderOptions o = options_;
        // Printing fills a list of its own, handed over only once rendering has succeeded. The
        // copied options still point to the same cache, so photos decoded for the preview at the
        // same size are reused.
        o.unreadable = &unreadable;
        QPainter p(printer_.get());
        report::render(layout_, host_, p, o);
        // Ending the painter here finishes the job before the window closes. It gives false for a
        // painter that never began, and the run then counts as not printed.
        printed_ = p.end();
        unreadable_ = std::move(unreadable);
    } catch (...) {
        failure_ = std::current_exception();
        reject();
        return;
    }
    accept();
}

namespace {

bool previewRun(const Layout& layout, Host& host, QWidget* parent, const RenderOptions& options, bool choose,
                const QString& printFile = {}) {
    const PreparedLayout prepared(layout); // syntax errors surface before any window opens
    // Declared after the prepared layout it refers to, so the window is destroyed first.
    PreviewWindow window(prepared, host, options, choose, parent);
    window.setPrintFile(printFile);
    ui::prompter().exec(&window);
    // A failure comes first: after an error no unreadable pictures are told, and the caller gets
    // the original exception.
    if (window.failure())
        std::rethrow_exception(window.failure());
    if (window.printed())
        tellUnreadable(window.unreadable(), {});
    return window.printed();
}

} // namespace

bool printWithPreview(const Layout& layout, Host& host, QWidget* parent, const RenderOptions& options,
                      const QString& printFile) {
    return previewRun(layout, host, parent, options, true, printFile);
}

bool previewToDefaultPrinter(const Layout& layout, Host& host, QWidget* parent,
                             const RenderOptions& options) {
    // Without a printer choice no dialog opens, so there is no file name to propose.
    return previewRun(layout, host, parent, options, false);
}

} // namespace calendra::report
