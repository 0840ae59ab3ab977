#include "app/screens.h"
#include "designer/designercommands.h"
#include "printing/printwallcalendar.h"

namespace calendra::app {

void registerScreens() {
    // The wall designer's Preview / Print: project, cover style, back-cover style, last style
    // picked, page on show, its year and the dates-style letter.
    designer::registerDialog(QStringLiteral("printwallcalendar"),
                             [](QWidget* parent, const QVariantList& p, db::DataSession*) {
                                 printing::printwallcalendar d(p.value(0).toString(), p.value(1).toString(),
                                                               p.value(2).toString(), p.value(3).toString(),
                                                               p.value(4).toInt(), p.value(5).toInt(),
                                                               p.value(6).toString(), parent);
                                 return d.execModal();
                             });
}

} // namespace calendra::app
