#pragma once
#include <QString>

namespace calendra {

// The installation root and its three sibling folders. The root is $CALENDRA_HOME when set,
// otherwise ~/.local/share/calendra. The shipped copy (what is laid down where missing) is
// $CALENDRA_SHARE when set, otherwise the one found from the executable's place (programdir.h).
class Paths {
  public:
    static QString root();
    static QString sources(); // root/sources: the working folder
    static QString data();    // root/data
    static QString pdf();     // root/pdf
    static QString dbFile();  // root/data/calendra.db
    static QString shipped(); // the shipped copy, holding sources/ and data/

    // A file named without a folder is looked up in sources, then data; a relative path
    // starts from sources. Returns the absolute path (existing or, failing that, in sources).
    static QString resolve(const QString& name);

    // Tests and start-up may pin the root explicitly (overrides the environment).
    static void setRoot(const QString& root);
};

} // namespace calendra
