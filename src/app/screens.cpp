#include "app/screens.h"
#include "annual/annualkind.h"
#include "annual/picalendarannual.h"
#include "cdcase/cdcase.h"
#include "cdcase/cdcasekind.h"
#include "desk/deskkind.h"
#include "desk/picdesk.h"
#include "miniwall/miniwall.h"
#include "miniwall/miniwallkind.h"
#include "monthly/monthlykind.h"
#include "monthly/picalendarmonthly.h"
#include "ordering/orderscreen.h"
#include "platform/ui/screenargs.h"
#include "platform/ui/screenregistry.h"
#include "printing/printkindcommon.h"
#include "printing/printwallcalendar.h"
#include "specialdates/registration.h"
#include "themes/themechooser.h"
#include "upload/uploadscreens.h"
#include "wall/picalendarwall.h"
#include "wall/wallkind.h"
#include "wallextras/register.h"

namespace calendra::app {

namespace {

// A designer opens modally with the project name and returns nothing; the hub waits for it.
template <class Designer> void registerDesigner(const QString& form) {
    ui::registerScreen<ui::DesignerArgs>(form,
                                         [](QWidget* parent, const ui::DesignerArgs& a, db::DataSession*) {
                                             Designer d(a.calname, parent);
                                             d.execModal();
                                             return 0;
                                         });
}

} // namespace

void registerScreens() {
    registerDesigner<WallDesigner>(wall::kindDescriptor().form);
    registerDesigner<AnnualDesigner>(annual::kindDescriptor().form);
    registerDesigner<miniwall>(mini::kindDescriptor().form);
    registerDesigner<cdcase>(cd::kindDescriptor().form);
    registerDesigner<picdesk>(desk::kindDescriptor().form);
    registerDesigner<picalendarmonthly>(monthly::kindDescriptor().form);
    themes::ThemeChooser::registerOpener();      // the designers' theme "Edit"
    wallextras::registerWallExtras();            // sponsor, narrative, starting month, back covers
    printing::WallPrintDialog::registerOpener(); // the wall designer's Preview / Print
    printing::registerKindPrintDialogs();        // the other designers' Preview / Print
    specialdates::registerScreens();             // editdates, editdaypics, datesets
    upload::registerUploadScreens();             // the order screen's upload screens
    monthly::registerScreens();                  // the monthly designer's theme editor
    ordering::OrderScreen::registerOpener();     // the designers' Order Calendar
}

} // namespace calendra::app
