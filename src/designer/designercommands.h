#pragma once
#include "platform/db/datasession.h"
#include "platform/ui/screenargs.h"
#include <QPixmap>
#include <QString>
#include <QVariantList>
#include <functional>

class QWidget;

namespace calendra::designer {

// The screens a designer opens by form name (the registry of platform/ui).
using ui::dialogCaption;
using ui::DialogOpener;
using ui::openDialog;
using ui::registerDialog;
using ui::unregisterDialog;

// The day-text editor and the day-picture editor, opened with project, page number and year.
int openDateEditor(QWidget* parent, const QString& calname, int page, int year);       // editdates
int openDayPictureEditor(QWidget* parent, const QString& calname, int page, int year); // editdaypics

// Web pages opened from the designers: the maker's site and the printing service's site.
QString makerSiteUrl(const QString& page);
QString printServiceUrl(const QString& page);
void openWebPage(const QString& url);

// A picture of the working folder by its name as the screens give it ("images\\dates.gif"),
// else the wall's copy of that file under images/wall; a null pixmap when neither is there.
QPixmap formPicture(const QString& name);

// An information box with a title of its own ("Order Calendar", "Order Kit").
void infoBox(QWidget* parent, const QString& title, const QString& text);

// Save, Preview / Print and Order behind the approval box, in the order every designer keeps.
struct DesignerCommands {
    std::function<void()> save;        // the designer's savepics
    std::function<void()> sync;        // the selection sync (empty: the designer has none)
    std::function<void()> openPrint;   // the kind's print dialog
    std::function<void()> beforeOrder; // e.g. caltype := "WALL"
    std::function<void()> openOrder;   // the order screen
    std::function<bool()> approved;    // the approval box
    QWidget* parent = nullptr;

    // Selection sync, save, print dialog.
    void previewPrint() const;
    // Without approval: the exclamation box; otherwise sync, beforeOrder, save, order screen.
    void order() const;
};

} // namespace calendra::designer
