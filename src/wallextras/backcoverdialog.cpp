/*
 * Holds what a back-cover dialog needs around its text boxes: the open tables, the binding to the
 * days row, the button row and the printing. A derived dialog creates its boxes through boxes()
 * and places buttonRow() below them. Texts move from the boxes to the row before a preview and on
 * closing, so the layout can be printed from the table.
 */
#include "wallextras/backcoverdialog.h"
#include "platform/core/paths.h"
#include "platform/db/cursor.h"
#include "platform/report/layout.h"
#include "platform/report/printing.h"
#include "platform/ui/basecontrols.h"
#include "platform/ui/guard.h"
#include "platform/ui/widgets.h"
#include "printing/printdialog.h"
#include "wallextras/boundboxes.h"
#include <QDir>
#include <QHBoxLayout>
#include <QIcon>

namespace calendra::wallextras {

BackCoverDialog::BackCoverDialog(const QString& formName, const QString& caption, const QString& layout,
                                 QWidget* parent)
    : ui::Screen(formName, parent), layout_(layout) {
    setWindowTitle(caption);
    for (const char* t : {"months", "packrat", "csettings", "phonenumbers", "days"})
        session().use(QString::fromLatin1(t)).goTop();
    boxes_ = new BoundBoxes(
        [this]() -> db::Cursor* {
            // Returns to the first record on each call, since a preview run may leave the cursor
            // elsewhere.
            db::Cursor& days = session().at(QStringLiteral("days"));
            days.goTop();
            return &days;
        },
        this);
}

QWidget* BackCoverDialog::buttonRow() {
    auto* row = new QWidget(this);
    auto* l = new QHBoxLayout(row);
    l->setContentsMargins(0, 0, 0, 0);
    auto* print = ui::makeButton(row, QStringLiteral("Command1"), QStringLiteral("  Preview / Print"),
                                 {.tip = QStringLiteral("Print Calendar"),
                                  .picture = QIcon(picturePath(QStringLiteral("images/print.jpg")))});
    connect(print, &QPushButton::clicked, this, ui::guarded(this, &BackCoverDialog::previewPrint));
    auto* close = ui::makeButton(row, QStringLiteral("Command2"), QStringLiteral("Close"));
    // accept() ends in done(), so this button also writes the boxes.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    l->addWidget(print);
    l->addStretch();
    l->addWidget(close);
    return row;
}

void BackCoverDialog::previewPrint() {
    boxes_->commit(); // the preview shows the texts as they stand in the boxes
    db::Cursor& days = session().at(QStringLiteral("days"));
    days.goTop();
    session().select(QStringLiteral("days"));
    // Has to stay alive until printWithPreview() returns, as the output mode lasts as long as this
    // object.
    printing::OutputModeScope mode;
    report::RenderOptions opt;
    opt.driver = QStringLiteral("days");
    report::printWithPreview(report::Layout::open(layout_), *this, this, opt);
}

void BackCoverDialog::done(int r) {
    // Guarded so that a failed write does not keep the dialog from closing.
    ui::runGuarded([this] { boxes_->commit(); });
    ui::Screen::done(r);
}

} // namespace calendra::wallextras
