#pragma once
// The scratch tables are declared once, in the designer framework; start-up uses them from there.
#include "designer/scratchtables.h"

namespace calendra::shell {
using designer::recreateScratchTables;
using designer::registerScratchTables;
using designer::scratchTableDefs;
} // namespace calendra::shell
