// Start-up benchmark, run by hand:
//   QT_QPA_PLATFORM=offscreen build/bench/shell/bench_startup [runs]
// Starts child processes of itself and times each from its start until its main window is first
// painted: a bare Qt main window (the floor), the program on a fresh installation root (shipped
// files laid down, tables created), and the program again on the same root. Prints each run's
// times and a RATIOS line: first start / bare (goal <= 1.5), second start / bare (goal <= 1.3).
#include "app/screens.h"
#include "platform/ui/application.h"
#include "shell/schema.h"
#include "shell/scratchtables.h"
#include "shell/starter.h"
#include "themes/themetable.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Ends the process once a widget of the main window has been painted.
class FirstPaint : public QObject {
  public:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && !seen_ && o->isWidgetType() &&
            qobject_cast<QMainWindow*>(static_cast<QWidget*>(o)->window())) {
            seen_ = true;
            QTimer::singleShot(0, [] {
                std::printf("painted\n");
                std::fflush(stdout);
                std::_Exit(0); // the time to tear down is not start-up's
            });
        }
        return false;
    }

  private:
    bool seen_ = false;
};

int bare(int argc, char** argv) {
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

int program(int argc, char** argv) {
    calendra::ui::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Calendra"));
    FirstPaint watch;
    app.installEventFilter(&watch);
    calendra::shell::registerTables();
    calendra::themes::registerThemeTable();
    calendra::shell::registerScratchTables();
    calendra::app::registerScreens();
    return calendra::shell::starter();
}

// Milliseconds from the child's start to its first paint; -1 when it failed.
double timeChild(const QString& mode, const QString& root) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CALENDRA_HOME"), root);
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer t;
    t.start();
    p.start(QCoreApplication::applicationFilePath(), {mode});
    while (p.waitForReadyRead(30000)) {
        if (p.readAll().contains("painted")) {
            const double ms = t.nsecsElapsed() / 1e6;
            p.waitForFinished(30000);
            return ms;
        }
    }
    p.kill();
    p.waitForFinished();
    return -1;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && QByteArray(argv[1]) == "--bare")
        return bare(argc, argv);
    if (argc == 2 && QByteArray(argv[1]) == "--program")
        return program(argc, argv);
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    std::vector<double> bareMs, firstMs, secondMs;
    for (int r = 0; r < runs; ++r) {
        QTemporaryDir root;
        bareMs.push_back(timeChild(QStringLiteral("--bare"), root.path()));
        firstMs.push_back(timeChild(QStringLiteral("--program"), root.path()));
        secondMs.push_back(timeChild(QStringLiteral("--program"), root.path()));
        std::printf("run %d: bare window %.0f ms, first start %.0f ms, second start %.0f ms\n", r + 1,
                    bareMs.back(), firstMs.back(), secondMs.back());
    }
    const double b = median(bareMs);
    std::printf("RATIOS startup (medians of %d): first %.2f (goal <= 1.5), second %.2f (goal <= 1.3)\n", runs,
                median(firstMs) / b, median(secondMs) / b);
    return 0;
}
