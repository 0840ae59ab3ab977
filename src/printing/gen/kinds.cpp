// Writes the shipped layouts of the annual, CD-case, desk, mini wall and monthly calendars into
// the folder given as the only argument.
#include "printing/printkindlayouts.h"
#include <QCoreApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: calendra_printing_kinds_gen <sources folder>\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    for (const QString& name : calendra::printing::kindLayoutNames()) {
        const auto layout = calendra::printing::buildKindLayout(name);
        layout.write(dir.filePath(layout.name + QStringLiteral(".layout.json")));
    }
    return 0;
}
