#pragma once
#include "platform/db/datasession.h"
#include <QString>

namespace calendra::designer {

// Writes `form` into sformname of the project's first lastpick row in scalname order
// (names compared trimmed); nothing when the project has no row.
void recordLastPick(db::DataSession& session, const QString& calname, const QString& form);

} // namespace calendra::designer
