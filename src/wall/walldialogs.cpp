#include "wall/walldialogs.h"
#include "designer/designercommands.h"

namespace calendra::wall {

using designer::openDialog;

int openWallPrintDialog(QWidget* parent, const QString& calname, const QString& coverStyle,
                        const QString& backCoverStyle, const QString& pickedStyle, int page, int year,
                        const QString& datesStyle) {
    return openDialog(QStringLiteral("printwallcalendar"), parent,
                      {calname, coverStyle, backCoverStyle, pickedStyle, page, year, datesStyle});
}

int openWallOrderScreen(QWidget* parent, const QString& calname, const QString& coverStyle,
                        const QString& backCoverStyle, const QString& pickedStyle, int page, int year,
                        const QString& kind, const QString& theme, const QString& datesStyle,
                        const QString& annualLayout) {
    return openDialog(QStringLiteral("upload2"), parent,
                      {calname, coverStyle, backCoverStyle, pickedStyle, page, year, kind, theme, datesStyle,
                       annualLayout});
}

int openSponsorDialog(QWidget* parent, const QString& calname, int page, int year) {
    return openDialog(QStringLiteral("walldatestemplates"), parent, {calname, page, year});
}

void openNarrativeEditor(QWidget* parent, db::DataSession& session, const QString& calname, int page) {
    openDialog(QStringLiteral("narrative"), parent, {calname, page}, &session, true);
}

int openStartMonthDialog(QWidget* parent, const QString& calname, int page, int year) {
    return openDialog(QStringLiteral("startmonth"), parent, {calname, page, year});
}

int openPhoneDirectory(QWidget* parent) {
    return openDialog(QStringLiteral("phonenumbers"), parent, {});
}

int openBackCoverText(QWidget* parent) {
    return openDialog(QStringLiteral("backcovertext"), parent, {});
}

int openBackCoverColumns(QWidget* parent) {
    return openDialog(QStringLiteral("backcover3column"), parent, {});
}

} // namespace calendra::wall
