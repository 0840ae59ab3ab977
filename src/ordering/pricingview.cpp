#include "ordering/pricingview.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLibrary>

namespace calendra::ordering {

namespace {
using Factory = QWidget* (*)(QWidget*, const QString&);

Factory moduleFactory() {
    static Factory factory = [] {
        const QString path = pricingModulePath();
        if (path.isEmpty())
            return Factory(nullptr);
        static QLibrary module(path);
        return reinterpret_cast<Factory>(module.resolve("calendra_create_pricing_view"));
    }();
    return factory;
}
} // namespace

QString pricingModulePath() {
    QStringList dirs;
    if (const QString env = qEnvironmentVariable("CALENDRA_MODULES"); !env.isEmpty())
        dirs << env;
    dirs << QCoreApplication::applicationDirPath() << QStringLiteral(CALENDRA_MODULE_DIR);
    for (const QString& dir : dirs) {
        const QString file = QDir(dir).filePath(QStringLiteral("libcalendra_webpricing.so"));
        if (QFileInfo(file).isFile())
            return file;
    }
    return {};
}

QWidget* createPricingView(QWidget* parent, const QString& url) {
    // The web engine needs the shared GL contexts that the program asks for before its
    // application object exists; without them it cannot run, and the link serves instead.
    Factory make = QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts) ? moduleFactory() : nullptr;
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
    link->setText(
        QStringLiteral("<a href=\"%1\">Show the prices in your web browser</a>").arg(url.toHtmlEscaped()));
    link->setAlignment(Qt::AlignCenter);
    link->setMinimumSize(420, 300);
    link->setProperty("url", url);
    QObject::connect(link, &QLabel::linkActivated, link, ui::guarded([url] { ui::prompter().openUrl(url); }));
    return link;
}

} // namespace calendra::ordering
