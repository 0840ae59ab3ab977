/*
 * Builds a small dialog with the version and build date as centred labels above one button, which
 * hands a fixed page name to openMakerPage.
 */
#include "shell/tessabout.h"
#include "platform/core/paths.h"
#include "platform/ui/basecontrols.h"
#include "platform/ui/guard.h"
#include "shell/weblinks.h"
#include <QIcon>
#include <QVBoxLayout>

namespace calendra::shell {

namespace {
// Both texts pass through QString::fromLatin1, so a character outside Latin-1 would show up wrong
// here.
const char* const kVersion = "Calendra Version 1.0";
const char* const kBuildDate = "Build Date: December 27, 2026";
} // namespace

AboutDialog::AboutDialog(QWidget* parent) : ui::Screen(QStringLiteral("tessabout"), parent) {
    setWindowTitle(QStringLiteral("Version Information"));
    setWindowIcon(QIcon(Paths::resolve(QStringLiteral("icon.ico"))));
    // Giving the layout the dialog as parent installs it at once; the widgets also have the dialog
    // as parent, which deletes them.
    auto* layout = new QVBoxLayout(this);
    auto* version = new ui::slabel(QString::fromLatin1(kVersion), this);
    version->setObjectName(QStringLiteral("Label1"));
    QFont f = version->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    version->setFont(f);
    auto* built = new ui::slabel(QString::fromLatin1(kBuildDate), this);
    built->setObjectName(QStringLiteral("Label2"));
    auto* updates = new QPushButton(QStringLiteral("Check for Updates"), this);
    updates->setObjectName(QStringLiteral("Command1"));
    updates->setToolTip(QStringLiteral("Order Software"));
    // The lambda captures nothing, so the click depends on no state of the dialog.
    connect(updates, &QPushButton::clicked, this,
            ui::guarded([] { openMakerPage(QStringLiteral("thankyoucalendra.htm")); }));
    layout->addWidget(version, 0, Qt::AlignHCenter);
    layout->addWidget(built, 0, Qt::AlignHCenter);
    layout->addSpacing(8);
    layout->addWidget(updates, 0, Qt::AlignHCenter);
    setMinimumWidth(300);
}

} // namespace calendra::shell
