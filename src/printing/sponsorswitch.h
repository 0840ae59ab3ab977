#pragma once
#include "platform/report/layout.h"

namespace calendra::db {
class Database;
}

namespace calendra::printing {

// The sponsor switch of the one `days` row, shared by every project: true while "None" is
// chosen (`cooption1` set), when the wall pages print without sponsor lines and logo.
bool sponsorSwitchedOff(db::Database& database);

// The layout without the objects that print the sponsor lines and logo (fields and pictures
// whose expression begins with CWALLIMAGES.WL_CO); print conditions read those lines as empty.
report::Layout withoutSponsor(report::Layout layout);

} // namespace calendra::printing
