#pragma once
#include "designer/pagestore.h"
#include "designer/stylepicker.h"
#include "designer/themeblock.h"
#include <QRectF>
#include <QString>
#include <QVector>
#include <optional>

namespace calendra::wall {

// Page numbers of the wall calendar: 0 front cover, 1-12 the months, 13 back cover.
constexpr int kCover = 0;
constexpr int kBackCover = 13;

// One photo page (the cover or a month) as data: its property prefixes, title, the theme
// lookups its activation and "Edit" use, and its slot differences.
struct WallPageConfig {
    int page = 0;
    QString tab;           // "Cov", "Jan" .. "Dec"
    QString photoPrefix;   // "cover", "jan" ..
    QString itemPrefix;    // "cov" for the cover's theme and caption, else as photoPrefix
    QString styleProperty; // "coverstyle", "janstyle" ..
    QString designTitle;   // "Calendar Cover", "January" ..
    QString titleWord;     // "January " ..; empty for the cover (its title never changes)
    designer::ThemeMatch activationMatch = designer::ThemeMatch::Exact;
    bool lookupAfterReread = false; // the activation looks the theme up after re-reading it
    designer::ThemeMatch editMatch = designer::ThemeMatch::Prefix;
    bool suppressDoubleClick = false; // the type-check slot of layout page 1
};

const QVector<WallPageConfig>& wallPages(); // pages 0-12
const WallPageConfig& wallPage(int page);

// English month names, "January" .. "December" (fixed texts, not the editable month names).
QString englishMonth(int month);
// The calendar year of month `month` for a calendar starting in `stmonth` of `styear`:
// styear + 1 when the month lies before the start month; nothing when stmonth names no month.
std::optional<int> pageYear(int month, const QString& stmonth, int styear);

// The kind description of the wall pages in cwallimages.
designer::PageKind wallPageKind();

// Layout pages of a photo page: how many slots each holds, and where they stand (fractions of
// the photo area). The cover has layout pages 1-6 (6 holds no slot), a month 1-9.
struct LayoutPage {
    int number = 1;
    QVector<QRectF> places; // where slot N stands, at index N-1
    QVector<int> hidden;    // slot numbers that never show
};
const QVector<LayoutPage>& coverLayouts();
const QVector<LayoutPage>& monthLayouts();

// The style selection tables.
QVector<designer::StyleRow> coverStyles();
QVector<designer::StyleRow> monthStyles();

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
