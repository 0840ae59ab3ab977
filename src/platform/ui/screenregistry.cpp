/*
 * Opens screens by form name. openDialog() hands a registered form to its opener; a form without
 * one gets a plain Screen that carries its caption and the values as named properties. The opener
 * map is shared by the whole program, so a registration affects only the opens that come after it.
 */
#include "platform/ui/screenregistry.h"
#include "platform/ui/screen.h"
#include <QHash>

namespace calendra::ui {

namespace {

// Built on first use, so a registration made during static initialisation finds the map ready.
QHash<QString, DialogOpener>& openers() {
    static QHash<QString, DialogOpener> o;
    return o;
}

const QHash<QString, QString>& captions() {
    static const QHash<QString, QString> c{
        {QStringLiteral("themes1"), QStringLiteral("Calendar Themes")},
        {QStringLiteral("printwallcalendar"), QStringLiteral("Print Wall Calendar")},
        {QStringLiteral("upload2"), QStringLiteral("Order Calendar")},
        {QStringLiteral("editdates"), QStringLiteral("Edit Calendar Dates / Events / Appointments")},
        {QStringLiteral("editdaypics"), QStringLiteral("Edit Calendar Thumbnails")},
        {QStringLiteral("walldatestemplates"),
         QStringLiteral("Add Company, Team, School, Club, or Family Information")},
        {QStringLiteral("narrative"), QStringLiteral("Narrative Text for Wall Calendar")},
        {QStringLiteral("startmonth"), QStringLiteral("Starting Month")},
        {QStringLiteral("phonenumbers"), QStringLiteral(" Back Cover Directory")},
        {QStringLiteral("backcovertext"), QStringLiteral("Back Cover - Text")},
        {QStringLiteral("backcover3column"), QStringLiteral("Back Cover - 3 Columns of Text")},
    };
    return c;
}

} // namespace

// A second registration of the same form replaces the first.
void registerDialog(const QString& form, DialogOpener opener) {
    openers().insert(form, std::move(opener));
}

void unregisterDialog(const QString& form) {
    openers().remove(form);
}

bool hasDialog(const QString& form) {
    return openers().contains(form);
}

QString dialogCaption(const QString& form) {
    // A form without a caption shows its own name, as "datesets" does.
    return captions().value(form, form);
}

int openDialog(const QString& form, QWidget* parent, const QVariantList& params,
               db::DataSession* callerSession, bool modeless) {
    if (auto it = openers().constFind(form); it != openers().constEnd())
        return (*it)(parent, params, callerSession);
    auto* screen = new ui::Screen(form, parent, callerSession);
    screen->setWindowTitle(dialogCaption(form));
    // Names count from 1: two values become param1 and param2, with paramcount 2.
    for (int i = 0; i < params.size(); ++i)
        screen->props().set(QStringLiteral("param%1").arg(i + 1), params[i]);
    screen->props().set(QStringLiteral("paramcount"), int(params.size()));
    if (modeless) {
        // No caller gets the pointer, so the screen must delete itself when closed.
        screen->setAttribute(Qt::WA_DeleteOnClose);
        // Undoes the modal flag set by Screen's constructor, and has to come before show().
        screen->setModal(false);
        screen->show();
        return 0;
    }
    const int result = screen->execModal();
    delete screen;
    return result;
}

} // namespace calendra::ui
