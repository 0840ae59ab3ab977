#pragma once
#include <QString>

namespace calendra {

// A file is kept when it is on the disk: what was written to it is flushed before the rename
// that commits it, and its folder after that rename, so a power cut leaves the old file or the
// new one under the name, never an empty one.

// Flushes the written data of the file to the disk. False (errno set) when it cannot be opened
// or the disk reports a failure.
bool flushFile(const QString& path);

// Flushes the folder's entries (the names that renames gave), after a rename into it. False when
// the folder cannot be opened or the disk reports a failure; a file system that cannot flush a
// folder (it keeps no such state) counts as done.
bool flushFolder(const QString& folder);

} // namespace calendra
