#include "upload/uploadscreens.h"
#include "platform/ui/screenargs.h"
#include "upload/upload.h"
#include "upload/uploadannual.h"
#include "upload/uploadwall.h"

namespace calendra::upload {

void registerUploadScreens() {
    // Opened by the order screen with the start month name, the include-all flag, the project
    // name and the trimmed order number; the CD-case and annual screens use the last two.
    using A = const ui::UploadArgs&;
    ui::registerScreen<ui::UploadArgs>(
        QStringLiteral("uploadwall"), [](QWidget* parent, A a, db::DataSession* caller) {
            WallUploadScreen s(a.startMonth, a.includeAll, a.calname, a.orderNumber, parent, caller);
            return s.execModal();
        });
    ui::registerScreen<ui::UploadArgs>(QStringLiteral("upload"),
                                       [](QWidget* parent, A a, db::DataSession* caller) {
                                           upload s(a.calname, a.orderNumber, parent, caller);
                                           return s.execModal();
                                       });
    ui::registerScreen<ui::UploadArgs>(QStringLiteral("uploadannual"),
                                       [](QWidget* parent, A a, db::DataSession* caller) {
                                           AnnualUploadScreen s(a.calname, a.orderNumber, parent, caller);
                                           return s.execModal();
                                       });
}

} // namespace calendra::upload
