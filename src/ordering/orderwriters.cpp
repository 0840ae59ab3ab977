// The order files: every page of the project written as its own PDF file under its order file
// name, through the print framework's PDF run (same layouts, restyle and output as Create PDF).
#include "calendar/monthgrid.h"
#include "ordering/orderscreen.h"
#include "platform/core/settings.h"
#include "platform/db/cursor.h"
#include "platform/kind/kind.h"
#include "printing/backcoverlayouts.h"
#include "printing/printannual.h"
#include "printing/printkindcommon.h"
#include "printing/printkindlayouts.h"
#include "printing/walllayouts.h"
#include "restyle/datecolor.h"
#include "restyle/eventmarks.h"
#include "restyle/restyle.h"
#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QProgressBar>

namespace calendra::ordering {

using namespace printing;

namespace {
constexpr unsigned kPrepare = StepHolidays | StepDayCells | StepCellTexts | StepPrintBuffer;

bool coverStyleRestyled(const QString& style) {
    static const QStringList codes{"C1", "C2", "C3", "C4", "C5", "C6"};
    return codes.contains(style.trimmed());
}
} // namespace

PageRun OrderScreen::orderRun(bool restyle, bool embedFonts) const {
    PageRun run;
    run.restyle = restyle;
    run.embedFonts = embedFonts;
    run.openViewer = false;
    run.password = settings::uploadUser(); // opens the file and guards it
    return run;
}

void OrderScreen::startFiles(OrderKind kind, int count) {
    // The project's earlier order files of this kind go first, so none of them can be sent
    // with this order in place of a page that this run does not write.
    const QString name = props().get(QStringLiteral("calname")).toString();
    for (const QString& page : orderPageFiles(kind))
        QFile::remove(orderFilePath(page, name));
    wait_->show();
    progress_->setRange(0, count);
    progress_->setValue(0);
    progress_->show();
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool OrderScreen::orderPage(const QString& layout, const QString& pageFile, PageRun run) {
    const QString path = orderFilePath(pageFile, props().get(QStringLiteral("calname")).toString());
    // A failure to name or complete the file has been told to the user, naming it.
    if (runner().pdfPage(layout, path, run) != 0)
        return false;
    layoutsWritten_ << layout;
    progress_->setValue(progress_->value() + 1);
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return true;
}

bool OrderScreen::generatewallcalendar() {
    requirePrintableYear(runner());
    db::Cursor& wall = session().at(orderedKind(OrderKind::Wall).tableName());
    runner().makeProductRow(13);
    const QString backtemp = wall.eof() ? QString() : wall.text(QStringLiteral("backtemp"));
    const bool annualBack = backtemp == QLatin1String("C"); // the annual page of the next year
    const QString back = backCoverLayoutFor(backtemp);
    startFiles(OrderKind::Wall, back.isEmpty() && !annualBack ? 25 : 26);
    OutputModeScope mode; // Printing while the files are written, Idle after
    session().at(QStringLiteral("csettings")).setFilter(nullptr);
    runner().selectionSync();

    // The cover, prepared with the picked month of the opening year.
    const int picked = runner().pickedMonth();
    runner().monthPass(picked, kPrepare);
    runner().makeProductRow(0);
    const QString coverStyle = wall.eof() ? QString() : wall.text(QStringLiteral("wl_style"));
    props().set(QStringLiteral("coveryear"), props().get(QStringLiteral("startyear")));
    const bool coverWritten = orderPage(coverLayoutForStyle(coverStyle), coverPageFile(),
                                        orderRun(coverStyleRestyled(coverStyle), false));
    props().set(QStringLiteral("coveryear"), QStringLiteral(" "));
    if (!coverWritten)
        return false;

    // The photo pages, each in its own calendar year (M4A prints its month's days).
    for (int m = 1; m <= 12; ++m) {
        runner().monthPass(m, StepProductRow | StepMonthName | StepYear | StepGrids | kPrepare);
        runner().makeProductRow(m);
        if (!orderPage(photoLayoutForStyle(wall.eof() ? QString() : wall.text(QStringLiteral("wl_style"))),
                       wallPhotoPageFile(m), orderRun(true, true)))
            return false;
    }

    // The dates pages, each in its own calendar year, in the style chosen on this screen.
    const QString dates = datesLayoutForStyle(datesStyle());
    for (int m = 1; m <= 12; ++m) {
        runner().monthPass(m, kFullPass);
        if (!orderPage(dates, wallDatesPageFile(m), orderRun(true, false)))
            return false;
    }

    // The back cover.
    runner().makeProductRow(13);
    if (annualBack) {
        props().set(QStringLiteral("startyear"), QDate::currentDate().year() + 1);
        const QString name = props().get(QStringLiteral("calname")).toString().trimmed();
        const kinds::Kind& k = orderedKind(OrderKind::Annual);
        db::Cursor& annual = session().at(k.tableName());
        const bool found = annual.locate([&](const db::Record& r) { return r.text(k.nameField()) == name; });
        for (int i = 1; i <= 12; ++i)
            props().set(QStringLiteral("image%1filelocation").arg(i),
                        found ? annual.text(k.photo(i)) : QString());
        return writeAnnualPage(false);
    }
    if (!back.isEmpty()) {
        session().at(QStringLiteral("days")).goTop();
        return orderPage(back, backCoverPageFile(), orderRun(false, true));
    }
    return true;
}

bool OrderScreen::generateannualcalendar() {
    requirePrintableYear(runner());
    startFiles(OrderKind::Annual, 1);
    setOutputMode(OutputMode::Printing); // stays so after the order
    return writeAnnualPage(true);
}

bool OrderScreen::writeAnnualPage(bool annualOrder) {
    runner().selectionSync();
    calendar::loaddaysannual(runner());
    restyle::highlighteventdates(runner());
    makeWallRow(runner(), 0);
    db::Cursor& themes = session().at(QStringLiteral("csettings"));
    themes.setFilter(nullptr);
    const QString code = props().get(QStringLiteral("whichpage")).toString();
    const QString layout = restyle::annualLayout(code);
    if (layout.isEmpty())
        return true; // a code that names no layout writes nothing
    // The annual theme and its event colour, the restyle and the day colours, before the run.
    const QString name = props().get(QStringLiteral("calname")).toString().trimmed();
    const kinds::Kind& k = orderedKind(OrderKind::Annual);
    db::Cursor& annual = session().at(k.tableName());
    if (!annual.eof() && annual.text(k.nameField()) != name)
        annual.locate([&](const db::Record& r) { return r.text(k.nameField()) == name; });
    const QString theme = annual.eof() ? QString() : annual.text(k.themeField);
    session().select(QStringLiteral("csettings"));
    if (themes.locate([&](const db::Record& r) { return r.text(QStringLiteral("themename")) == theme; })) {
        props().set(QStringLiteral("eventRed"), int(themes.value(QStringLiteral("aevntred")).toDouble()));
        props().set(QStringLiteral("eventGreen"), int(themes.value(QStringLiteral("aevntgreen")).toDouble()));
        props().set(QStringLiteral("eventBlue"), int(themes.value(QStringLiteral("aevntblue")).toDouble()));
    }
    fillPhoneList(session(), name);
    restyle::commoncode(runner(), layout, restyle::Variant::wall());
    restyle::datecolorpdf(runner());
    PageRun run = orderRun(false, annualOrder && code == QLatin1String("1"));
    if (code == QLatin1String("8")) {
        run.pdfWidth = kTabloidWidth;
        run.pdfHeight = kTabloidHeight;
    }
    return orderPage(layout, backCoverPageFile(), run);
}

bool OrderScreen::generatecdcalendar() {
    requirePrintableYear(runner());
    startFiles(OrderKind::Cd, 12);
    setOutputMode(OutputMode::Printing); // stays so after the order
    session().at(QStringLiteral("csettings")).setFilter(nullptr);
    runner().selectionSync();
    props().set(QStringLiteral("sEventDates"), QStringLiteral(" "));
    db::Cursor& cards = session().at(orderedKind(OrderKind::Cd).tableName());
    for (int m = 1; m <= 12; ++m) {
        runner().setPickedMonth(m);
        runner().makeProductRow(m);
        runner().monthPass(m, kPrepare);
        props().set(QStringLiteral("pickedmonth"), props().at(QStringLiteral("amonth"), m));
        props().set(QStringLiteral("pickedmonthname"), props().get(QStringLiteral("pickedmonth")));
        makeWallRow(runner(), m);
        runner().makeProductRow(m);
        PageRun run = orderRun(true, true);
        run.pdfWidth = kCdWidth;
        run.pdfHeight = kCdHeight;
        if (!orderPage(cdMonthLayout(cards.eof() ? QString() : cards.text(QStringLiteral("it_style")), true),
                       cdPageFile(m), run))
            return false;
    }
    return true;
}

} // namespace calendra::ordering
