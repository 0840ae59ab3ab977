#include "wallextras/register.h"
#include "designer/designercommands.h"
#include "wallextras/narrative.h"
#include "wallextras/phonenumbers.h"
#include "wallextras/startmonth.h"
#include "wallextras/walldatestemplates.h"
#include "wallextras/walldatetypes.h"

namespace calendra::wallextras {

void registerWallExtras() {
    designer::registerDialog(
        QStringLiteral("walldatestemplates"), [](QWidget* parent, const QVariantList& p, db::DataSession*) {
            walldatestemplates d(p.value(0).toString(), p.value(1).toInt(), p.value(2).toInt(), parent);
            return d.execModal(), 0;
        });
    designer::registerDialog(QStringLiteral("narrative"),
                             [](QWidget* parent, const QVariantList& p, db::DataSession* s) {
                                 narrative::open(parent, p.value(0).toString(), p.value(1).toInt(), s);
                                 return 0;
                             });
    designer::registerDialog(
        QStringLiteral("startmonth"), [](QWidget* parent, const QVariantList& p, db::DataSession*) {
            startmonth d(p.value(0).toString(), p.value(1).toInt(), p.value(2).toInt(), parent);
            return d.execModal(), 0;
        });
    designer::registerDialog(QStringLiteral("phonenumbers"),
                             [](QWidget* parent, const QVariantList&, db::DataSession*) {
                                 phonenumbers d(parent);
                                 return d.execModal(), 0;
                             });
    designer::registerDialog(QStringLiteral("backcovertext"),
                             [](QWidget* parent, const QVariantList&, db::DataSession*) {
                                 backcovertext d(parent);
                                 return d.execModal(), 0;
                             });
    designer::registerDialog(QStringLiteral("backcover3column"),
                             [](QWidget* parent, const QVariantList&, db::DataSession*) {
                                 backcover3column d(parent);
                                 return d.execModal(), 0;
                             });
    designer::registerDialog(QStringLiteral("walldatetypes"),
                             [](QWidget* parent, const QVariantList&, db::DataSession*) {
                                 walldatetypes d(parent);
                                 return d.execModal(), 0;
                             });
}

} // namespace calendra::wallextras
