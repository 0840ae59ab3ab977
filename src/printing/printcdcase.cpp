/*
 * Prepares a month's day cells, texts and event-date list in the session and prints them as a
 * card, for one month or for the whole year. Each output method opens a KindRun first and keeps it
 * until it returns. monthRun() then brings the properties and rows to the month, and cardLayout()
 * picks the layout from the product row that monthRun() left current. The card for the back skips
 * the wall row and the event-date list and is driven by phonenumbers.
 */
#include "printing/printcdcase.h"
#include "platform/db/cursor.h"
#include "platform/report/layout.h"
#include "platform/report/printing.h"
#include "platform/ui/guard.h"
#include <QFrame>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace calendra::printing {

// The properties get their blank values before initialise() runs, and sEventDates exists, though
// empty, before a month has been prepared.
CdCasePrintDialog::CdCasePrintDialog(const QString& scalname, const QString& sstylepick, int ssmonth,
                                     int sstartyear, const QString& swhichpage, QWidget* parent)
    : MonthKindDialog(cdcaseProfile(), parent) {
    blankMonthProperties(props(), false);
    props().set(QStringLiteral("whichpage"), swhichpage);
    props().set(QStringLiteral("sEventDates"), QString());

    auto* lay = new QVBoxLayout(this);
    const auto [frame, fl] = addKindBox(this, lay, QStringLiteral("Shape3"), QStringLiteral("Label4"),
                                        QStringLiteral("  Print CD Case Calendar  "));
    auto* print = kindButton(frame, QStringLiteral("Command2"), QStringLiteral("  Preview / Print"),
                             QStringLiteral("Print Calendar"), true);
    auto* back = kindButton(frame, QStringLiteral("Command4"), QStringLiteral("  Print Dates on Back"),
                            QStringLiteral("Print Calendar"), true);
    auto* pdf = kindButton(frame, QStringLiteral("Command3"), QStringLiteral("Create PDF"),
                           QStringLiteral("Create PDF"), false);
    addMonthControls(fl, frame, pdf, true);
    fl->addWidget(print);
    fl->addWidget(back);
    fl->addWidget(pdf);
    addKindClose(this, lay);
    connect(print, &QPushButton::clicked, this, ui::guarded(this, &CdCasePrintDialog::printCards));
    connect(back, &QPushButton::clicked, this, ui::guarded(this, &CdCasePrintDialog::printBack));
    connect(pdf, &QPushButton::clicked, this, ui::guarded(this, &CdCasePrintDialog::createPdf));

    initialise(scalname, sstylepick, ssmonth, sstartyear);
    setKindWindow(this, QStringLiteral("Print CD Case Calendar"), true);
}

// Pairs cell n's text in sedit<n> with its day number in sday<n>; a cell that lacks either is left
// out. The cells are read in grid order, so the days come out ascending as they stand in the grid.
// With sday5 "3" and sedit5 "Picnic\r\nBring food" the entry is "3<tab>Picnic, Bring food\r".
void CdCasePrintDialog::buildEventDates() {
    QString list = QStringLiteral(" ");
    const db::Cursor& buffer = session().at(QStringLiteral("phonenumbers"));
    // Takes a run of line ends together with the blanks around it, so an empty line inside a cell
    // gives one comma and not two. The text is trimmed beforehand, so no comma stands at either
    // end.
    static const QRegularExpression breaks(QStringLiteral("\\s*[\\r\\n]+\\s*"));
    for (int n = 1; n <= 38; ++n) {
        const QString text = buffer.value(QStringLiteral("sedit%1").arg(n)).toString().trimmed();
        const QVariant day = props().get(QStringLiteral("sday%1").arg(n));
        if (text.isEmpty() || day.toString().trimmed().isEmpty())
            continue;
        list += QString::number(day.toInt()) + QLatin1Char('\t') +
                QString(text).replace(breaks, QStringLiteral(", ")) + QLatin1Char('\r');
    }
    props().set(QStringLiteral("sEventDates"), list);
}

// buildEventDates() must follow monthPass(), because it reads the day numbers and texts of the
// month just prepared. The product row must be made before cardLayout() is asked for the month's
// layout.
void CdCasePrintDialog::monthRun(int m) {
    monthPass(m, StepHolidays | StepDayCells | StepCellTexts);
    props().set(QStringLiteral("pickedmonthname"), props().at(QStringLiteral("amonth"), m));
    makeWallRow(*this, m);
    makeProductRow(m);
    buildEventDates();
}

// Reads it_style from the current product row, so the answer changes with the month. Ask again
// after each monthRun() and do not keep the name across months.
QString CdCasePrintDialog::cardLayout(bool pdf) {
    return cdMonthLayout(session().at(profile().productTable).value(QStringLiteral("it_style")).toString(),
                         pdf);
}

// The first callback prepares a month and the second prints it. The layout is looked up inside the
// second one, so each card of a twelve-month run gets its own style. The picked month is moved
// along only in such a run.
void CdCasePrintDialog::printCards() {
    KindRun run(*this);
    setRunMonth(pickedMonth());
    printMonthPages(
        [this](int m, bool all) {
            if (all)
                setPickedMonth(m);
            monthRun(m);
        },
        [this] { printKindPage(cardLayout(false)); });
}

// Repeats the part of monthRun() that this card needs, for the picked month alone, even when the
// dialog is set to print the whole year.
void CdCasePrintDialog::printBack() {
    KindRun run(*this);
    setRunMonth(pickedMonth());
    const int m = pickedMonth();
    monthPass(m, StepHolidays | StepDayCells | StepCellTexts);
    props().set(QStringLiteral("pickedmonthname"), props().at(QStringLiteral("amonth"), m));
    makeProductRow(m);
    session().select(QStringLiteral("phonenumbers"));
    report::RenderOptions opt;
    opt.driver = QStringLiteral("phonenumbers");
    layoutsRun_ << QLatin1String(kCdBackLayout);
    report::printWithPreview(report::Layout::open(QLatin1String(kCdBackLayout)), *this, this, opt);
}

// The month is prepared in a statement of its own, because cardLayout() in the next one reads the
// product row that it makes. The file is named after the run's month.
void CdCasePrintDialog::createPdf() {
    KindRun run(*this);
    setRunMonth(pickedMonth());
    monthRun(pickedMonth());
    pdfKindPage(cardLayout(true), pdfPath(cdFile(runMonth())));
}

} // namespace calendra::printing
