#pragma once
// A fresh installation root for one test case, laid down as start-up lays it, with the
// designers' "today" set; when it goes, the database is closed and the root unlocked before
// its folder is removed.
#include "designer/designerform.h"
#include "platform/core/paths.h"
#include "platform/db/database.h"
#include "shell/installroot.h"
#include "shell/schema.h"
#include "shell/scratchtables.h"
#include "themes/themetable.h"
#include <QDate>
#include <QTemporaryDir>

namespace calendra::testing {

struct FreshRoot {
    QTemporaryDir dir;
    explicit FreshRoot(const QDate& today) {
        Paths::setRoot(dir.path());
        shell::registerTables();
        themes::registerThemeTable();
        shell::registerScratchTables();
        shell::prepareInstallRoot();
        designer::DesignerForm::setToday(today);
    }
    ~FreshRoot() {
        designer::DesignerForm::setToday(QDate());
        db::Database::instance().close();
        shell::unlockInstallRoot();
    }
    FreshRoot(const FreshRoot&) = delete;
    FreshRoot& operator=(const FreshRoot&) = delete;
};

} // namespace calendra::testing
