#include "ordering/pricingview.h"
#include "platform/core/programdir.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLibrary>
#include <QOpenGLContext>
#include <QSurfaceFormat>
#include <cerrno>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

// Qt's global share context, the one QGuiApplication makes under Qt::AA_ShareOpenGLContexts
// (exported by Qt Gui, declared in its private headers).
Q_GUI_EXPORT QOpenGLContext* qt_gl_global_share_context();
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

using namespace Qt::StringLiterals;

namespace calendra::ordering {

namespace {
using Factory = QWidget* (*)(QWidget*, const QString&);

bool webViewsAllowed = false;

// The web engine draws through a GL context shared with the program's windows. It is made here,
// before the first web view, as Qt makes it at start-up under Qt::AA_ShareOpenGLContexts; on a
// desktop that loads the GL driver, about 80 ms that the first window then waited for. Without
// GL the context is not valid and the engine draws in software, as it would then.
void shareGlContext() {
    if (qt_gl_global_share_context())
        return;
    auto* context = new QOpenGLContext(qApp);
    context->setFormat(QSurfaceFormat::defaultFormat());
    context->create();
    qt_gl_set_global_share_context(context);
    QObject::connect(context, &QObject::destroyed,
                     [] { qt_gl_set_global_share_context(nullptr); }); // unguarded: cannot throw
}

Factory moduleFactory() {
    static Factory factory = [] {
        const QString path = pricingModulePath();
        if (path.isEmpty())
            return Factory(nullptr);
        shareGlContext(); // before the module, whose engine looks for it as it loads
        static QLibrary module(path);
        return reinterpret_cast<Factory>(module.resolve("calendra_create_pricing_view"));
    }();
    return factory;
}

// Whether a child process can have a user namespace of its own, which the web engine's sandbox
// needs (the engine does not use the setuid helper). Tried in a child that does nothing else.
bool userNamespacesWork() {
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0)
        _exit(unshare(CLONE_NEWUSER) == 0 ? 0 : 1);
    int status = 0;
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The user turned the engine's sandbox off for it, by its own documented switches.
bool sandboxTurnedOff() {
    const QString off = qEnvironmentVariable("QTWEBENGINE_DISABLE_SANDBOX");
    return (!off.isEmpty() && off != u"0") ||
           qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").split(u' ').contains(u"--no-sandbox"_s);
}
} // namespace

QString webViewBlocker() {
    if (sandboxTurnedOff())
        return {};
    if (getuid() == 0 || geteuid() == 0)
        return u"The prices are not shown here because Calendra runs as root, where the web page's "
               u"sandbox cannot run."_s;
    static const bool namespaces = userNamespacesWork();
    if (!namespaces)
        return u"The prices are not shown here because this system does not let the web page's "
               u"sandbox run."_s;
    return {};
}

QString pricingModulePath() {
    QStringList dirs;
    if (const QString env = qEnvironmentVariable("CALENDRA_MODULES"); !env.isEmpty())
        dirs << env;
    // An empty entry (no module folder found) is skipped: it would name the current folder.
    dirs << QCoreApplication::applicationDirPath() << programModuleFolder();
    for (const QString& dir : dirs) {
        const QString file = QDir(dir).filePath(QStringLiteral("libcalendra_webpricing.so"));
        if (!dir.isEmpty() && QFileInfo(file).isFile())
            return file;
    }
    return {};
}

void allowWebViews() {
    webViewsAllowed = true;
}

QWidget* createPricingView(QWidget* parent, const QString& url) {
    // The engine ends the whole program when its sandbox cannot start, with no message: it is
    // not started then, and the page is offered in the browser with the reason.
    const QString blocker = webViewsAllowed ? webViewBlocker() : QString();
    Factory make = webViewsAllowed && blocker.isEmpty() ? moduleFactory() : nullptr;
    if (make) {
        if (QWidget* view = make(parent, url)) {
            view->setObjectName(QStringLiteral("olebrowser"));
            view->setProperty("webview", true);
            return view;
        }
    }
    auto* link = new QLabel(parent);
    link->setObjectName(QStringLiteral("olebrowser"));
    link->setTextFormat(Qt::RichText);
    const QString anchor =
        QStringLiteral("<a href=\"%1\">Show the prices in your web browser</a>").arg(url.toHtmlEscaped());
    link->setText(blocker.isEmpty()
                      ? anchor
                      : QStringLiteral("<p>%1</p><p>%2</p>").arg(blocker.toHtmlEscaped(), anchor));
    link->setWordWrap(true);
    link->setAlignment(Qt::AlignCenter);
    link->setProperty("reason", blocker);
    link->setMinimumSize(420, 300);
    link->setProperty("url", url);
    QObject::connect(link, &QLabel::linkActivated, link, ui::guarded([url] { ui::prompter().openUrl(url); }));
    return link;
}

} // namespace calendra::ordering
