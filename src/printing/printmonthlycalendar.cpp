/*
 * Prints one month from inside the designer's own data session and edits the caption and picture
 * setting stored there. The constructor notes which tables it opened, fills the controls from
 * packrat and csettings, and the destructor closes just those tables. previewPrint saves the
 * caption, fills the month's data and then takes the layout from the style in the product row.
 * Filters and row positions are shared with the designer, so what a run changes in tables that
 * stay open is seen there afterwards.
 */
#include "printing/printmonthlycalendar.h"
#include "platform/db/cursor.h"
#include "platform/report/layout.h"
#include "platform/report/printing.h"
#include "platform/ui/basecontrols.h"
#include "platform/ui/guard.h"
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace calendra::printing {

namespace {
QStringList loweredAliases(const db::DataSession& session) {
    QStringList a = session.aliases();
    for (QString& s : a)
        s = s.toLower();
    return a;
}
} // namespace

// The aliases are gathered as an argument of the delegated constructor, because the base class
// opens the tables before any constructor body here runs. Gathered later, the list would already
// hold the dialog's own tables.
MonthlyPrintDialog::MonthlyPrintDialog(const QString& scalname, const QString& sstylepick, int ssmonth,
                                       int sstartyear, db::DataSession& designerSession, QWidget* parent)
    : MonthlyPrintDialog(scalname, sstylepick, ssmonth, sstartyear, designerSession, parent,
                         loweredAliases(designerSession)) {}

MonthlyPrintDialog::MonthlyPrintDialog(const QString& scalname, const QString& sstylepick, int ssmonth,
                                       int sstartyear, db::DataSession& designerSession, QWidget* parent,
                                       const QStringList& before)
    : MonthKindDialog(monthlyProfile(), parent, &designerSession) {
    // With packrat open beforehand and phonenumbers not, only phonenumbers would be noted for
    // closing. Both sides are lower-cased, so a difference in case does not make a table look new.
    for (const QString& t : profile().tables)
        if (!before.contains(t.toLower()))
            opened_ << t;
    blankMonthProperties(props(), true);
    monthSelectsOneMonth = false;

    auto* lay = new QVBoxLayout(this);
    const auto [frame, fl] = addKindBox(this, lay, QStringLiteral("Shape3"), QStringLiteral("Label4"),
                                        QStringLiteral("  Print Monthly Calendar  "));
    fl->addWidget(kindLabel(frame, QStringLiteral("Label1"), QStringLiteral("Month:")));
    addMonthControls(fl, frame, nullptr, false);
    auto* print = kindButton(frame, QStringLiteral("Command2"), QStringLiteral("  Preview / Print"),
                             QStringLiteral("Print Calendar"), true);
    fl->addWidget(print);
    auto* row = new QHBoxLayout;
    row->addWidget(kindLabel(frame, QStringLiteral("Label2"), QStringLiteral("Picture Caption:")));
    caption_ = new ui::stext(frame);
    caption_->setObjectName(QStringLiteral("Text1"));
    caption_->setMaxLength(120);
    caption_->setMinimumWidth(280);
    row->addWidget(caption_, 1);
    fl->addLayout(row);
    nodistort_ = new QCheckBox(QStringLiteral("Don't Distort Pictures"), frame);
    nodistort_->setObjectName(QStringLiteral("Check3"));
    fl->addWidget(nodistort_);
    addKindClose(this, lay);
    connect(print, &QPushButton::clicked, this, ui::guarded(this, &MonthlyPrintDialog::previewPrint));
    connect(caption_, &QLineEdit::editingFinished, this, ui::guarded(this, &MonthlyPrintDialog::saveCaption));
    connect(nodistort_, &QCheckBox::toggled, this, ui::guarded(this, &MonthlyPrintDialog::setNoDistort));

    initialise(scalname, sstylepick, ssmonth, sstartyear);
    db::Cursor& packrat = session().at(QStringLiteral("packrat"));
    packrat.goTop();
    caption_->setText(packrat.text(QStringLiteral("caption")));
    const db::Cursor& theme = session().at(QStringLiteral("csettings"));
    // The toggled signal is already connected, so setChecked would write the value straight back
    // to the theme row. The blocker lasts to the end of the constructor.
    const QSignalBlocker shown(nodistort_);
    nodistort_->setChecked(!theme.eof() && int(theme.value(QStringLiteral("nodistort")).toDouble()) == 1);
    nodistort_->setEnabled(!theme.eof());
    setKindWindow(this, QStringLiteral("Print Monthly Calendar"), true);
}

MonthlyPrintDialog::~MonthlyPrintDialog() {
    // Runs before the base destructor and uses the designer's session, which must therefore
    // outlive the dialog. A table closed in the meantime is skipped.
    for (const QString& t : opened_)
        if (session().cursor(t))
            session().close(t);
}

void MonthlyPrintDialog::saveCaption() {
    db::Cursor& packrat = session().at(QStringLiteral("packrat"));
    packrat.goTop();
    if (packrat.eof())
        packrat.append();
    // An unchanged caption causes no write. The typed text is compared without its outer blanks
    // but stored with them.
    if (packrat.text(QStringLiteral("caption")) != caption_->text().trimmed())
        packrat.replace(QStringLiteral("caption"), caption_->text());
}

void MonthlyPrintDialog::setNoDistort(bool on) {
    // Works on the csettings row that is current and locates none itself, so moving that cursor
    // elsewhere would send the setting to another theme.
    db::Cursor& theme = session().at(QStringLiteral("csettings"));
    if (!theme.eof())
        theme.replace(QStringLiteral("nodistort"), on ? 1 : 0);
}

void MonthlyPrintDialog::previewPrint() {
    // Puts the text on screen into packrat before the page is drawn, even if the field has not yet
    // signalled the end of editing.
    saveCaption();
    KindRun run(*this);
    // The selection sync leaves cdata unfiltered, in the designer's session too.
    session().at(QStringLiteral("cdata")).setFilter(nullptr);
    setRunMonth(pickedMonth());
    const int m = pickedMonth();
    monthPass(m, StepHolidays | StepDayCells | StepCellTexts);
    // Must come before the layout is chosen, since it_style is read from the row this moves to.
    makeProductRow(m);
    const QString layout =
        monthlyLayout(session().at(profile().productTable).value(QStringLiteral("it_style")).toString());
    printKindPage(layout, false);
    session().at(QStringLiteral("phonenumbers")).goTop();
    session().select(QStringLiteral("phonenumbers"));
}

} // namespace calendra::printing
