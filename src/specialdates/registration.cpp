#include "specialdates/registration.h"
#include "designer/designercommands.h"
#include "specialdates/datesets.h"
#include "specialdates/editdates.h"
#include "specialdates/editdaypics.h"

namespace calendra::specialdates {

namespace {

QString text(const QVariantList& params, int i) {
    return params.value(i).toString();
}
int number(const QVariantList& params, int i) {
    return params.value(i).toInt(); // a missing parameter counts as 0
}

template <class Editor> designer::DialogOpener modal() {
    return [](QWidget* parent, const QVariantList& params, db::DataSession*) {
        Editor editor(text(params, 0), number(params, 1), number(params, 2), parent);
        return editor.execModal();
    };
}

} // namespace

void registerScreens() {
    designer::registerDialog(QStringLiteral("editdates"), modal<editdates>());
    designer::registerDialog(QStringLiteral("editdaypics"), modal<editdaypics>());
    designer::registerDialog(QStringLiteral("datesets"),
                             [](QWidget* parent, const QVariantList& params, db::DataSession*) {
                                 openDateSets(parent, text(params, 0));
                                 return 0;
                             });
}

} // namespace calendra::specialdates
