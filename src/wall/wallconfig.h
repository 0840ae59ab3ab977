#pragma once
#include "designer/pageconfig.h"
#include "designer/pagestore.h"
#include "designer/stylepicker.h"
#include "designer/themeblock.h"
#include <QFont>
#include <QRectF>
#include <QString>
#include <QVector>
#include <QWidget>
#include <optional>

namespace calendra::wall {

// Page numbers of the wall calendar: 0 front cover, 1-12 the months, 13 back cover.
constexpr int kCover = 0;
constexpr int kBackCover = 13;

// The photo pages 0-12 (the cover and the months) as data: titles, looks, layout pages and
// the theme lookups their activation and "Edit" use.
const QVector<designer::PageConfig>& wallPages();
// When the wall designer's tabs save: on every tab click and before "Edit", not on activation.
designer::PageSteps wallSteps();

// The cover's title band as C1 to C5 print it on the border above their photos: the caption at
// the left and the start year at the right, in the theme's caption face and colours, as large
// against the page as on the sheet (shown darker or lighter, or on a band of the ground's tone,
// where the theme's colour would not read, as the printed text is). C6 prints a cover of its
// own, so the band is hidden for it.
class CoverTitle : public QWidget {
  public:
    CoverTitle(designer::ThemeBlock& theme, QWidget* parent);
    void setCaption(const QString& text);
    void setYear(const QString& year);
    void setStyle(const QString& code);
    void setLook(const designer::ThemeLook& look);
    QString caption() const { return caption_; }
    QString year() const { return year_; }
    // Where the two texts stand, in the band's pixels, and the face they show in.
    QRect captionRect() const;
    QRect yearRect() const;
    QFont titleFont() const;
    QColor inkColor() const; // the caption's colour as it shows on the ground

  protected:
    void paintEvent(QPaintEvent* e) override;

  private:
    void refresh();
    designer::ThemeBlock& theme_;
    QString caption_, year_;
    designer::ThemeLook look_;
};
// The cover page's title band (null on a month page or before the page is built).
CoverTitle* coverTitle(QWidget* page);

// English month names, "January" .. "December" (fixed texts, not the editable month names).
QString englishMonth(int month);
// The calendar year of month `month` for a calendar starting in `stmonth` of `styear`:
// styear + 1 when the month lies before the start month; nothing when stmonth names no month.
std::optional<int> pageYear(int month, const QString& stmonth, int styear);

// The kind description of the wall pages in cwallimages.
designer::PageKind wallPageKind();

// Layout pages of a photo page: the cover has layout pages 1-6 (6 holds no slot), a month 1-9.
const QVector<designer::LayoutPage>& coverLayouts();
const QVector<designer::LayoutPage>& monthLayouts();

// The style selection tables.
QVector<designer::StyleRow> coverStyles();
QVector<designer::StyleRow> monthStyles();
// The two style pickers: the cover's (index 0) and the months' (index 1).
designer::PickerConfig coverPicker();
designer::PickerConfig monthPicker();

// Back-cover templates, in the order of the option group.
struct BackTemplate {
    QString letter;
    QString caption;
    QString goButton; // "" for none
    QString picture;  // object name of its picture ("" none)
    QString pictureFile;
    bool instruction = false;
};
const QVector<BackTemplate>& backTemplates();

// Path of a picture the wall designer shows: images/wall/<name>, else images/<name>.
QString wallImage(const QString& name);

} // namespace calendra::wall
