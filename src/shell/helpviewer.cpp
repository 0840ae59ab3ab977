/*
 * Builds the help window and hands out one shared instance of it. The browser does not follow a
 * clicked link itself: the click comes to a handler that loads the page or passes the address on.
 * Pages are loaded with setSource, which also feeds the history the Back button steps through.
 */
#include "shell/helpviewer.h"
#include "platform/core/paths.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"
#include <QDir>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace calendra::shell {

helpviewer::helpviewer(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("helpviewer"));
    setWindowTitle(QStringLiteral("Calendra Help"));
    resize(760, 600);
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    auto* home = new QPushButton(QStringLiteral("Contents"), this);
    home->setObjectName(QStringLiteral("cmdhome"));
    auto* back = new QPushButton(QStringLiteral("Back"), this);
    back->setObjectName(QStringLiteral("cmdback"));
    bar->addWidget(home);
    bar->addWidget(back);
    bar->addStretch();
    layout->addLayout(bar);
    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("browser"));
    // Pages of our own open here; addresses outside go to the default browser.
    browser_->setOpenLinks(false);
    layout->addWidget(browser_);
    const QString dir = QDir(Paths::sources()).filePath(QStringLiteral("help"));
    browser_->setSearchPaths({dir});
    const QUrl index = QUrl::fromLocalFile(QDir(dir).filePath(QStringLiteral("index.html")));
    connect(browser_, &QTextBrowser::anchorClicked, this, ui::guarded([this](const QUrl& url) {
                // A relative link such as page.html has no scheme and counts as ours; it is
                // resolved against the page now shown, so links work from subfolders too.
                if (url.isLocalFile() || url.isRelative())
                    browser_->setSource(browser_->source().resolved(url));
                else
                    ui::prompter().openUrl(url.toString());
            }));
    connect(home, &QPushButton::clicked, this, ui::guarded([this, index] { browser_->setSource(index); }));
    connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    browser_->setSource(index);
}

helpviewer* showHelp(QWidget* parent) {
    // The QPointer turns null when the window is destroyed, for instance along with its parent,
    // and the next call then makes a new one. While the window lives, the parent passed in is
    // ignored.
    static QPointer<helpviewer> window;
    if (!window)
        window = new helpviewer(parent);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

} // namespace calendra::shell
