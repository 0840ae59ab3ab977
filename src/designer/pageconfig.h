#pragma once
#include "designer/photoslot.h"
#include "designer/stylepicker.h"
#include "designer/themeblock.h"
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QVector>
#include <functional>

namespace calendra::designer {

class PhotoPage;

// Where the slots of a layout page take their pictures from when the page is shown.
enum class SlotSource {
    Kept,       // nothing is loaded: the slots keep what they show
    Properties, // each slot shows its photo property
    SavedRow    // each slot shows its photo column of the page's row as last saved
};

// One layout page of a photo page's layout frame: where its slots stand (fractions of the
// photo area; slot N at index N-1), the slot numbers that never show, and what a page
// without slots says.
struct LayoutPage {
    int number = 1;
    QVector<QRectF> places;
    QVector<int> hidden;
    QString objectName; // default "Page<number>"
    QString emptyText;  // shown when `places` is empty ("" none)
    SlotSource source = SlotSource::Kept;
    // Photo number of slot index i (default i + 1).
    QVector<int> photos;
};

// How a photo page is laid out: the theme header, the border areas and the layout frame.
// A rectangle left empty leaves its control out.
struct PageLook {
    int width = 634;
    QRect border;         // Shape15 with the border picture Image2
    QRect lower;          // Shape23 with Image3, the second border area ("" none)
    QSizeF sheet{17, 11}; // the printed sheet (inches) each border area stands for: its picture's scale
    QString titleLayout;  // the print layout whose month title Label3 shows ("": the sheet's top left)
    QRect photos;         // the layout frame Pageframe1
    QRect title{24, 42, 300, 26};
    int titlePointSize = 15;
    QRect themeLabel{330, 46, 48, 20};
    QRect themeBox{380, 44, 170, 24};
    QRect edit{556, 43, 56, 26};
    QString editName = QStringLiteral("Command6");
    QRect captionLabel{24, 74, 56, 20};
    QRect captionBox{82, 72, 530, 24};
    int captionMaxLength = 0;  // 0: no limit of its own
    int photoBorderMargin = 6; // Shape16 around the layout frame; < 0 none
    // > 0: Shape16 frames only the slots of the layout page on show, this many pixels wide inside
    // each slot's place, as a printed photo border frames each photo (the rest of the layout
    // frame shows the border area behind it); photoBorderMargin is then unused.
    int slotFrame = 0;
    bool setsTitleFont = true;
    // Kind-specific controls: `background` runs after the border areas (panels, binder
    // rings), `extras` after the layout frame (buttons and notes on the page).
    std::function<void(PhotoPage&)> background;
    std::function<void(PhotoPage&)> extras;
};

// One photo page of a designer as data: its page number in the kind's table, its tab, title,
// look, layout pages, style picker and the theme lookups its activation and "Edit" use.
struct PageConfig {
    int page = 0;
    QString tab;         // tab caption ("Jan"); unused by a designer without page tabs
    QString objectName;  // default "Page<tab position + 1>"
    QString designTitle; // the title as built ("January")
    PageLook look;
    QVector<LayoutPage> layouts;
    int picker = 0; // index of the style picker this page uses
    ThemeMatch activationMatch = ThemeMatch::Exact;
    bool lookupAfterReread = false; // the activation looks the theme up after re-reading the row
    ThemeMatch editMatch = ThemeMatch::Exact;
    // Per-slot differences (type check, a cancelled picker that clears, no filter, ...).
    std::function<void(int layoutPage, int number, PhotoSlot::Options&)> slotOptions;
};

// A style picker as data: its thumbnails and boxes, how a value matches a row, and where it
// stands on the form.
struct PickerConfig {
    QString objectName; // "Pageframe2"
    int pages = 1;
    QVector<StyleRow> rows;
    StyleMatch match = StyleMatch::Prefix;
    QRect geometry;
    // Labels on picker pages: (page, object name, text, geometry).
    struct Label {
        int page;
        QString objectName, text;
        QRect geometry;
    };
    QVector<Label> labels;
    QString tabCaption = QStringLiteral("%1"); // caption of picker page N ("Page %1")
    QSize thumbnailSize{96, 132};
};

// When a designer's tab events save and reload the pages.
struct PageSteps {
    bool activationSaves = false;   // a page's activation saves every page first
    bool activationReloads = false; // ... and then reloads every page from its row
    bool editSaves = true;          // the theme "Edit" saves every page before the chooser opens
    bool clickSaves = true;         // a tab click saves every page
    // The opening page runs its activation even when its tab is already the current one.
    bool activateAtOpening = false;
    bool clickAtOpening = false; // the opening also runs the opening page's tab click
    QString chooserKind;         // the kind word the theme chooser is opened with ("wall", "mini")
};

} // namespace calendra::designer
