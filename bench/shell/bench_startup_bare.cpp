// The start-up benchmark's floor: a bare Qt main window, an executable of its own that links
// Qt Widgets only, shown as the program shows its window (maximised over the screen's available
// area) with a label as its central widget.
#include "firstpaint.h"
#include <QLabel>
#include <QScreen>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    FirstPaint watch;
    app.installEventFilter(&watch);
    QMainWindow w;
    w.setCentralWidget(new QLabel(QStringLiteral("Calendra")));
    if (const QScreen* s = QGuiApplication::primaryScreen())
        w.setGeometry(s->availableGeometry());
    w.showMaximized();
    return app.exec();
}
