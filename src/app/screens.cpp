#include "app/screens.h"
#include "printing/printkindcommon.h"
#include "printing/printwallcalendar.h"

namespace calendra::app {

void registerScreens() {
    printing::printwallcalendar::registerOpener(); // the wall designer's Preview / Print
    printing::registerKindPrintDialogs();          // the other designers' Preview / Print
}

} // namespace calendra::app
