#pragma once
#include <QString>

namespace calendra {

// What the program finds from where its executable lies, never from a path fixed at build time,
// so that an installed copy and the build tree each find their own.

// The folder `relative` (e.g. "share/calendra/shipped") under the nearest of the executable's
// folder and its ancestors that holds it: <prefix>/bin/.. for an installed program, the build
// folder for the program, a test or a benchmark in the build tree. Empty when none holds it, or
// before the application object exists.
QString besideProgram(const QString& relative);

// The shipped copy (holding sources/ and data/) laid down with the program: <prefix>/share/calendra/shipped
// when installed, <build>/share/calendra/shipped in the build tree. Empty when there is none.
QString programShippedCopy();

// The folder of the program's run-time modules (<prefix>/lib/calendra, <build>/lib/calendra).
QString programModuleFolder();

} // namespace calendra
