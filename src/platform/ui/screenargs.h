#pragma once
#include "platform/ui/screenregistry.h"
#include <QString>
#include <QVariantList>
#include <optional>
#include <utility>

class QWidget;

namespace calendra::ui {

// Each screen's opening values as a struct, so that a call names what it passes and the
// compiler checks it. Underneath, the screens still open by form name with the values in the
// order they take them (the registry above, and the placeholders' "param1".. "paramN"): list()
// gives that order and from() reads it back. A struct with kForm opens that one screen; the
// others (a designer, a kind's month print dialog, an upload screen) take the form at the call.

// A designer: the project.
struct DesignerArgs {
    QString calname{};
    QVariantList list() const { return {calname}; }
    static DesignerArgs from(const QVariantList& p) { return {p.value(0).toString()}; }
};

// The order screen: project, cover style, back-cover style, style picked last, month on show,
// year (0: this year), kind ("WALL", "CD", "ANNUAL"), theme, dates-page style (not used), annual
// layout code.
struct OrderScreenArgs {
    static constexpr char kForm[] = "upload2";
    QString calname{}, coverStyle{}, backCoverStyle{}, stylePick{};
    int month = 0;
    int year = 0;
    QString kind{}, theme{}, datesStyle{}, annualLayout{};
    QVariantList list() const {
        return {calname, coverStyle, backCoverStyle, stylePick,  month,
                year,    kind,       theme,          datesStyle, annualLayout};
    }
    static OrderScreenArgs from(const QVariantList& p) {
        return {p.value(0).toString(), p.value(1).toString(), p.value(2).toString(), p.value(3).toString(),
                p.value(4).toInt(),    p.value(5).toInt(),    p.value(6).toString(), p.value(7).toString(),
                p.value(8).toString(), p.value(9).toString()};
    }
};

// The upload screens (uploadwall, upload, uploadannual): the calendar's first month, whether all
// files go, the project and the order number.
struct UploadArgs {
    QString startMonth{};
    bool includeAll = false;
    QString calname{}, orderNumber{};
    QVariantList list() const { return {startMonth, includeAll, calname, orderNumber}; }
    static UploadArgs from(const QVariantList& p) {
        return {p.value(0).toString(), p.value(1).toBool(), p.value(2).toString(), p.value(3).toString()};
    }
};

// The wall print dialog: project, cover style, back-cover style, style picked last, page on show,
// year, dates style.
struct WallPrintArgs {
    static constexpr char kForm[] = "printwallcalendar";
    QString calname{}, coverStyle{}, backCoverStyle{}, stylePick{};
    int page = 0;
    int year = 0;
    QString datesStyle{};
    QVariantList list() const {
        return {calname, coverStyle, backCoverStyle, stylePick, page, year, datesStyle};
    }
    static WallPrintArgs from(const QVariantList& p) {
        return {p.value(0).toString(), p.value(1).toString(), p.value(2).toString(), p.value(3).toString(),
                p.value(4).toInt(),    p.value(5).toInt(),    p.value(6).toString()};
    }
};

// The annual print dialog: project, style (blank, unused), layout code, year, month.
struct AnnualPrintArgs {
    static constexpr char kForm[] = "printannual";
    QString calname{}, style{}, layoutCode{};
    int year = 0;
    int month = 0;
    QVariantList list() const { return {calname, style, layoutCode, year, month}; }
    static AnnualPrintArgs from(const QVariantList& p) {
        return {p.value(0).toString(), p.value(1).toString(), p.value(2).toString(), p.value(3).toInt(),
                p.value(4).toInt()};
    }
};

// The month-by-month print dialogs (printcdcase, printdesk, printminiwall, printmonthlycalendar):
// project, the style code picked last, the month on show (1-12), the year; the CD case's designer
// adds its page code.
struct MonthPrintArgs {
    QString calname{}, style{};
    int month = 0;
    int year = 0;
    std::optional<QString> pageCode{};
    QVariantList list() const {
        QVariantList l{calname, style, month, year};
        if (pageCode)
            l << *pageCode;
        return l;
    }
    static MonthPrintArgs from(const QVariantList& p) {
        return {p.value(0).toString(), p.value(1).toString(), p.value(2).toInt(), p.value(3).toInt(),
                p.value(4).toString()}; // a missing page code counts as empty
    }
};

// The theme chooser: project, the kind's chooser name, month on show, the page's theme.
struct ThemeChooserArgs {
    static constexpr char kForm[] = "themes1";
    QString calname{}, kind{};
    int month = 0;
    QString theme{};
    QVariantList list() const { return {calname, kind, month, theme}; }
    static ThemeChooserArgs from(const QVariantList& p) {
        return {p.value(0).toString(), p.value(1).toString(), int(p.value(2).toDouble()),
                p.value(3).toString()};
    }
};

// The day-text editor (editdates) and the day-picture editor (editdaypics): project, page number
// and year; a call may stop after the project, the editor then takes 0 for what is missing.
struct DayEditorArgs {
    QString calname{};
    std::optional<int> page{}, year{};
    QVariantList list() const {
        QVariantList l{calname};
        if (page) {
            l << *page;
            if (year)
                l << *year;
        }
        return l;
    }
    static DayEditorArgs from(const QVariantList& p) {
        return {p.value(0).toString(), p.value(1).toInt(), p.value(2).toInt()}; // a missing value counts as 0
    }
};
struct DateEditorArgs : DayEditorArgs {
    static constexpr char kForm[] = "editdates";
};
struct DayPictureEditorArgs : DayEditorArgs {
    static constexpr char kForm[] = "editdaypics";
};

// The date-set chooser: the project.
struct DateSetsArgs {
    static constexpr char kForm[] = "datesets";
    QString calname{};
    QVariantList list() const { return {calname}; }
    static DateSetsArgs from(const QVariantList& p) { return {p.value(0).toString()}; }
};

// The monthly template editor: the theme row's record number and the month's photo.
struct TemplateEditorArgs {
    static constexpr char kForm[] = "templateselector";
    qlonglong recno = 0;
    QString picture{};
    QVariantList list() const { return {recno, picture}; }
    static TemplateEditorArgs from(const QVariantList& p) {
        return {p.value(0).toLongLong(), p.value(1).toString()};
    }
};

// The wall companion dialogs of one page: project, page, year (the narrative text: no year).
struct PageDialogArgs {
    QString calname{};
    int page = 0;
    int year = 0;
    QVariantList list() const { return {calname, page, year}; }
    static PageDialogArgs from(const QVariantList& p) {
        return {p.value(0).toString(), p.value(1).toInt(), p.value(2).toInt()};
    }
};
// "Add Company, Team, School, Club, or Family Information".
struct WallInfoArgs : PageDialogArgs {
    static constexpr char kForm[] = "walldatestemplates";
};
struct StartMonthArgs : PageDialogArgs {
    static constexpr char kForm[] = "startmonth";
};
struct NarrativeArgs {
    static constexpr char kForm[] = "narrative";
    QString calname{};
    int page = 0;
    QVariantList list() const { return {calname, page}; }
    static NarrativeArgs from(const QVariantList& p) { return {p.value(0).toString(), p.value(1).toInt()}; }
};

// The dialogs that take no values.
struct NoArgs {
    QVariantList list() const { return {}; }
    static NoArgs from(const QVariantList&) { return {}; }
};
struct PhoneDirectoryArgs : NoArgs {
    static constexpr char kForm[] = "phonenumbers";
};
struct BackCoverTextArgs : NoArgs {
    static constexpr char kForm[] = "backcovertext";
};
struct BackCoverColumnsArgs : NoArgs {
    static constexpr char kForm[] = "backcover3column";
};
struct DatesStylesArgs : NoArgs {
    static constexpr char kForm[] = "walldatetypes";
};

// Opens the screen of `args` (its kForm) and waits until it closes (modeless: returns at once).
template <class Args>
int open(QWidget* parent, const Args& args, db::DataSession* callerSession = nullptr, bool modeless = false) {
    return openDialog(QLatin1String(Args::kForm), parent, args.list(), callerSession, modeless);
}
// Opens the screen `form` that takes `args` (a designer, a month print dialog, an upload screen).
template <class Args>
int open(const QString& form, QWidget* parent, const Args& args, db::DataSession* callerSession = nullptr,
         bool modeless = false) {
    return openDialog(form, parent, args.list(), callerSession, modeless);
}

// Registers the opener of a screen: `opener(QWidget* parent, const Args& args, db::DataSession*
// callerSession)` returns the screen's result.
template <class Args, class Opener> void registerScreen(const QString& form, Opener opener) {
    registerDialog(form, [opener = std::move(opener)](QWidget* parent, const QVariantList& params,
                                                      db::DataSession* callerSession) {
        return opener(parent, Args::from(params), callerSession);
    });
}
template <class Args, class Opener> void registerScreen(Opener opener) {
    registerScreen<Args>(QLatin1String(Args::kForm), std::move(opener));
}

} // namespace calendra::ui
