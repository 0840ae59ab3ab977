#pragma once

namespace calendra::specialdates {

// Registers `editdates`, `editdaypics` and the modeless `datesets` by form name, so the
// designers open the real screens.
void registerScreens();

} // namespace calendra::specialdates
