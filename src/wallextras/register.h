#pragma once

namespace calendra::wallextras {

// Registers the wall companion dialogs with the designers' openers by form name:
// walldatestemplates, narrative, startmonth, phonenumbers, backcovertext, backcover3column and
// walldatetypes, each taking the parameters its callers pass.
void registerWallExtras();

} // namespace calendra::wallextras
