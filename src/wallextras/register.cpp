/*
 * Ties argument types to the wall companion dialogs, so that a caller opens one by its argument
 * type without including its class. Six handlers run a modal dialog and come back when it closes;
 * the narrative handler opens a modeless one and returns at once.
 */
#include "wallextras/register.h"
#include "platform/ui/screenargs.h"
#include "wallextras/narrative.h"
#include "wallextras/phonenumbers.h"
#include "wallextras/startmonth.h"
#include "wallextras/walldatestemplates.h"
#include "wallextras/walldatetypes.h"

namespace calendra::wallextras {

void registerWallExtras() {
    // The dialog lives on the handler's stack, which suits a modal run. The comma expression
    // discards execModal()'s result, so the handler returns 0 however the dialog was closed.
    ui::registerScreen<ui::WallInfoArgs>([](QWidget* parent, const ui::PageDialogArgs& a, db::DataSession*) {
        SponsorInfoDialog d(a.calname, a.page, a.year, parent);
        return d.execModal(), 0;
    });
    ui::registerScreen<ui::NarrativeArgs>(
        [](QWidget* parent, const ui::NarrativeArgs& a, db::DataSession* s) {
            // No local object here: the dialog outlives this call, and it needs the caller's
            // session.
            narrative::open(parent, a.calname, a.page, s);
            return 0;
        });
    ui::registerScreen<ui::StartMonthArgs>(
        [](QWidget* parent, const ui::PageDialogArgs& a, db::DataSession*) {
            startmonth d(a.calname, a.page, a.year, parent);
            return d.execModal(), 0;
        });
    ui::registerScreen<ui::PhoneDirectoryArgs>([](QWidget* parent, const ui::NoArgs&, db::DataSession*) {
        phonenumbers d(parent);
        return d.execModal(), 0;
    });
    ui::registerScreen<ui::BackCoverTextArgs>([](QWidget* parent, const ui::NoArgs&, db::DataSession*) {
        backcovertext d(parent);
        return d.execModal(), 0;
    });
    ui::registerScreen<ui::BackCoverColumnsArgs>([](QWidget* parent, const ui::NoArgs&, db::DataSession*) {
        backcover3column d(parent);
        return d.execModal(), 0;
    });
    ui::registerScreen<ui::DatesStylesArgs>([](QWidget* parent, const ui::NoArgs&, db::DataSession*) {
        DatesStylesHelp d(parent);
        return d.execModal(), 0;
    });
}

} // namespace calendra::wallextras
