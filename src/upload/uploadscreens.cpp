#include "upload/uploadscreens.h"
#include "platform/ui/screenregistry.h"
#include "upload/upload.h"
#include "upload/uploadannual.h"
#include "upload/uploadwall.h"

namespace calendra::upload {

void registerUploadScreens() {
    // Opened by the order screen with the start month name, the include-all flag, the project
    // name and the trimmed order number; the CD-case and annual screens use the last two.
    ui::registerDialog(QStringLiteral("uploadwall"),
                       [](QWidget* parent, const QVariantList& p, db::DataSession* caller) {
                           uploadwall s(p.value(0).toString(), p.value(1).toBool(), p.value(2).toString(),
                                        p.value(3).toString(), parent, caller);
                           return s.execModal();
                       });
    ui::registerDialog(QStringLiteral("upload"),
                       [](QWidget* parent, const QVariantList& p, db::DataSession* caller) {
                           upload s(p.value(2).toString(), p.value(3).toString(), parent, caller);
                           return s.execModal();
                       });
    ui::registerDialog(QStringLiteral("uploadannual"),
                       [](QWidget* parent, const QVariantList& p, db::DataSession* caller) {
                           uploadannual s(p.value(2).toString(), p.value(3).toString(), parent, caller);
                           return s.execModal();
                       });
}

} // namespace calendra::upload
