/*
 * Prints the mini wall month pages or writes the picked month to a PDF. Both actions open a
 * KindRun, let beginMiniRun fix the run month, and fill the month's data with wallPass before
 * pageLayout picks the layout. The session's cursors and the dialog's properties carry the data
 * between these steps, so a layout must be chosen while its month's product row is current.
 */
#include "printing/printminiwall.h"
#include "platform/db/cursor.h"
#include "platform/ui/guard.h"
#include <QFrame>
#include <QPushButton>
#include <QVBoxLayout>

namespace calendra::printing {

MiniWallPrintDialog::MiniWallPrintDialog(const QString& scalname, const QString& sstylepick, int ssmonth,
                                         int sstartyear, QWidget* parent)
    : MonthKindDialog(miniwallProfile(), parent) {
    blankMonthProperties(props(), true); // the grid shows the neighbour months
    auto* lay = new QVBoxLayout(this);
    const auto [frame, fl] = addKindBox(this, lay, QStringLiteral("Shape3"), QStringLiteral("Label2"),
                                        QStringLiteral("  Print Mini Wall Calendar  "));
    auto* print = kindButton(frame, QStringLiteral("Command2"), QStringLiteral("  Preview / Print"),
                             QStringLiteral("Print Calendar"), true);
    auto* pdf = kindButton(frame, QStringLiteral("Command3"), QStringLiteral("Create PDF"),
                           QStringLiteral("Create PDF"), false);
    addMonthControls(fl, frame, pdf, true);
    fl->addWidget(print);
    fl->addWidget(pdf);
    addKindClose(this, lay);
    connect(print, &QPushButton::clicked, this, ui::guarded(this, &MiniWallPrintDialog::printMonths));
    connect(pdf, &QPushButton::clicked, this, ui::guarded(this, &MiniWallPrintDialog::createPdf));
    initialise(scalname, sstylepick, ssmonth, sstartyear);
    setKindWindow(this, QStringLiteral("Print Mini Wall Calendar"), false);
}

void MiniWallPrintDialog::beginMiniRun() {
    // The selection sync of this dialog writes through no filter and leaves cdata unfiltered.
    session().at(QStringLiteral("cdata")).setFilter(nullptr);
    // Taken before the passes, because a run of twelve moves the picked month while createPdf
    // names its file by the run month.
    setRunMonth(pickedMonth());
}

void MiniWallPrintDialog::wallPass(int m, bool all) {
    // The day cells step of monthPass works from the picked month, not from m, so a run over all
    // months must move it first.
    if (all)
        setPickedMonth(m);
    monthPass(m, StepHolidays | StepDayCells | StepCellTexts);
    if (all)
        props().set(QStringLiteral("pickedmonth"), props().at(QStringLiteral("amonth"), m));
    makeWallRow(*this, m);
    // Leaves the product table on month m, whose it_style pageLayout reads next.
    makeProductRow(m);
}

QString MiniWallPrintDialog::pageLayout() {
    return miniwallLayout(session().at(profile().productTable).value(QStringLiteral("it_style")).toString());
}

void MiniWallPrintDialog::printMonths() {
    takeJanuary();
    KindRun run(*this);
    beginMiniRun();
    printMonthPages([this](int m, bool all) { wallPass(m, all); }, [this] { printKindPage(pageLayout()); });
}

void MiniWallPrintDialog::createPdf() {
    takeJanuary();
    KindRun run(*this);
    beginMiniRun();
    wallPass(pickedMonth(), false);
    pdfKindPage(pageLayout(), pdfPath(miniwallFile(runMonth())));
}

} // namespace calendra::printing
