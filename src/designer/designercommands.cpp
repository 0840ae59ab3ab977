/*
 * Gives the designers their common actions: opening the day editors, web pages and pictures, and
 * running print and order as fixed chains of callbacks that each designer supplies. Both chains
 * sync and save before the next screen opens, so that screen finds the current choices stored.
 */
#include "designer/designercommands.h"
#include "platform/core/paths.h"
#include "platform/core/settings.h"
#include "platform/ui/prompter.h"
#include <QFileInfo>

namespace calendra::designer {

int openDateEditor(QWidget* parent, const QString& calname, int page, int year) {
    return ui::open(parent, ui::DateEditorArgs{{calname, page, year}});
}

int openDayPictureEditor(QWidget* parent, const QString& calname, int page, int year) {
    return ui::open(parent, ui::DayPictureEditorArgs{{calname, page, year}});
}

QString makerSiteUrl(const QString& page) {
    return settings::joinPage(settings::makerSite(), page);
}

QString printServiceUrl(const QString& page) {
    return settings::joinPage(settings::printSite(), page);
}

void openWebPage(const QString& url) {
    ui::prompter().openUrl(url);
}

QPixmap formPicture(const QString& name) {
    QString n = name;
    // Forward slashes are needed both to resolve the name and for fileName() below:
    // "images\dates.gif" is sought as images/dates.gif, then as images/wall/dates.gif.
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString path = Paths::resolve(n);
    if (QFileInfo(path).isFile())
        return QPixmap(path);
    const QString wall = Paths::resolve(QStringLiteral("images/wall/") + QFileInfo(n).fileName());
    return QFileInfo(wall).isFile() ? QPixmap(wall) : QPixmap();
}

void infoBox(QWidget* parent, const QString& title, const QString& text) {
    ui::prompter().message(parent, text, QMessageBox::Ok, QMessageBox::Information, title);
}

void DesignerCommands::previewPrint() const {
    // Calling an empty std::function throws, so the optional step is tested. save and openPrint
    // are called untested and must be set.
    if (sync)
        sync();
    save();
    openPrint();
}

void DesignerCommands::order() const {
    // Refusal comes before every other step, so nothing is synced or saved.
    if (!approved()) {
        ui::prompter().message(parent, QStringLiteral("Must Check the Box: I have previewed my calendar ..."),
                               QMessageBox::Ok, QMessageBox::Warning, QStringLiteral("Calendra"));
        return;
    }
    if (sync)
        sync();
    // Runs before save, so that values it sets are in place when the save happens.
    if (beforeOrder)
        beforeOrder();
    save();
    openOrder();
}

} // namespace calendra::designer
