// Start-up benchmark, run by hand:
//   QT_QPA_PLATFORM=offscreen build/bench/shell/bench_startup [runs]
// Starts child processes and times each from its start until its main window's central widget
// is first painted: a bare Qt main window (bench_startup_bare, which links Qt Widgets only: the
// floor), the program on a fresh installation root (shipped files laid down, tables created),
// and the program again on a root that a whole start made. Each run also times, on a root of its
// own, both starts until the hub is ready for its first click (its tables open, the shipped files
// laid down: the work done right after the first paint); the second start to its first paint is
// timed on that root, after both. Prints each run's times with the load average, and a
// RATIOS line of medians against the bare window: first start drawn and ready for a click (goal
// <= 1.5 each), second start drawn and ready (<= 1.3 each).
#include "../benchstats.h"
#include "app/mainrun.h"
#include "firstpaint.h"
#include "platform/db/datasession.h"
#include "shell/hub.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <vector>

using namespace benchstats;

namespace {

// The hub's tables are open once its data session holds lastpick.
bool hubReady() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMainWindow*>(w))
            if (auto* hub = qobject_cast<calendra::shell::Hub*>(m->centralWidget()))
                return hub->session().cursor(QStringLiteral("lastpick")) != nullptr;
    return false;
}

int program(int argc, char** argv, bool untilReady) {
    FirstPaint watch(untilReady ? std::function<void()>([] {
        auto* poll = new QTimer(qApp);
        QObject::connect(poll, &QTimer::timeout, [] {
            if (!hubReady())
                return;
            std::printf("ready\n");
            std::fflush(stdout);
            std::_Exit(0);
        });
        poll->start(1);
    })
                                : std::function<void()>());
    return calendra::app::run(argc, argv, [&](QApplication& app) { app.installEventFilter(&watch); });
}

struct Child {
    double ms = -1; // from its start until `until` was printed; -1 when it failed
    QByteArray platform;
};

Child timeChild(const QString& exe, const QStringList& args, const QString& root, const QByteArray& until) {
    // A moment between children on a display: its server is still tearing down the last child's
    // connection for some 30 ms after it ended, and a child started meanwhile waits for it.
    static const bool display =
        !QList<QByteArray>{"offscreen", "minimal"}.contains(qgetenv("QT_QPA_PLATFORM"));
    if (display)
        QThread::msleep(250);
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CALENDRA_HOME"), root);
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    Child c;
    QByteArray out;
    QElapsedTimer t;
    t.start();
    p.start(exe, args);
    while (p.waitForReadyRead(30000)) {
        out += p.readAll();
        if (out.contains(until)) {
            c.ms = t.nsecsElapsed() / 1e6;
            break;
        }
    }
    p.waitForFinished(30000);
    out += p.readAll();
    const int at = out.indexOf("painted ");
    if (at >= 0)
        c.platform = out.mid(at + 8, out.indexOf('\n', at) - at - 8);
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished();
    }
    return c;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && QByteArray(argv[1]) == "--program")
        return program(argc, argv, false);
    if (argc == 2 && QByteArray(argv[1]) == "--program-ready")
        return program(argc, argv, true);
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    const QString self = QCoreApplication::applicationFilePath();
    const QString bareExe =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("bench_startup_bare"));
    std::vector<double> bareMs, firstMs, secondMs, firstReadyMs, secondReadyMs;
    QByteArrayList platforms;
    for (int r = 0; r < runs; ++r) {
        // A child timed to its first paint ends there, before start-up has made the rest of the
        // root. A second start is therefore timed on the root that a start timed until ready
        // for a click (the whole start-up done) made, and to its first paint last of all.
        QTemporaryDir root, readyRoot;
        const Child bare = timeChild(bareExe, {}, root.path(), "painted");
        const Child first = timeChild(self, {QStringLiteral("--program")}, root.path(), "painted");
        const Child firstReady =
            timeChild(self, {QStringLiteral("--program-ready")}, readyRoot.path(), "ready");
        const Child secondReady =
            timeChild(self, {QStringLiteral("--program-ready")}, readyRoot.path(), "ready");
        const Child second = timeChild(self, {QStringLiteral("--program")}, readyRoot.path(), "painted");
        for (const Child* c : {&bare, &first, &second})
            if (!platforms.contains(c->platform))
                platforms << c->platform;
        bareMs.push_back(bare.ms);
        firstMs.push_back(first.ms);
        secondMs.push_back(second.ms);
        firstReadyMs.push_back(firstReady.ms);
        secondReadyMs.push_back(secondReady.ms);
        std::printf(
            "run %d: bare window %.0f ms, first start drawn %.0f ms (ready for a click at %.0f), second "
            "start drawn %.0f ms (ready at %.0f), load %.1f\n",
            r + 1, bare.ms, first.ms, firstReady.ms, second.ms, secondReady.ms, loadAverage());
    }
    const double b = median(bareMs);
    std::printf("platform plugin: %s%s\n", platforms.join(", ").constData(),
                platforms.size() == 1 ? "" : " (the children differ!)");
    std::printf(
        "medians: bare %.0f ms, first drawn %.0f ms (ready for a click at %.0f), second drawn %.0f ms "
        "(ready at %.0f)\n",
        b, median(firstMs), median(firstReadyMs), median(secondMs), median(secondReadyMs));
    std::printf(
        "RATIOS startup (medians of %d, load %.1f): first drawn %.2f, ready %.2f (goal <= 1.5); second "
        "drawn %.2f, ready %.2f (goal <= 1.3)\n",
        runs, loadAverage(), median(firstMs) / b, median(firstReadyMs) / b, median(secondMs) / b,
        median(secondReadyMs) / b);
    return 0;
}
