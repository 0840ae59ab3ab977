// Writes the shipped wall layouts into the folder given as the only argument.
#include "printing/walllayouts.h"
#include <QCoreApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: calendra_printing_gen <sources folder>\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    for (const QString& name : calendra::printing::wallLayoutNames()) {
        const auto layout = calendra::printing::buildWallLayout(name);
        layout.write(dir.filePath(name + QStringLiteral(".layout.json")));
    }
    return 0;
}
