#pragma once
#include "platform/db/cursor.h"
#include <QAbstractButton>
#include <QColor>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <vector>

namespace calendra::designer {

// A filled rectangle (border colour areas, photo border). It takes no mouse input: a click
// goes to what lies under it.
class ShapeBox : public QFrame {
    Q_OBJECT
  public:
    explicit ShapeBox(const QString& objectName, QWidget* parent = nullptr, int curvature = 0);
    QColor fillColor() const { return fill_; }
    void setFillColor(const QColor& c);

  protected:
    void paintEvent(QPaintEvent* e) override;

  private:
    QColor fill_{Qt::white};
    int curvature_;
};

// A colour swatch that is a button: a click, Space on it or an assistive tool's press sends
// clicked(), as any push button's does.
class SwatchButton : public QAbstractButton {
    Q_OBJECT
  public:
    explicit SwatchButton(const QString& objectName, QWidget* parent = nullptr);
    QColor fillColor() const { return fill_; }
    void setFillColor(const QColor& c);
    QSize sizeHint() const override { return {40, 22}; }

  protected:
    void paintEvent(QPaintEvent* e) override;

  private:
    QColor fill_{Qt::white};
};

// How a page finds its theme row by name.
enum class ThemeMatch {
    Exact,  // trimmed names equal (letter case counts)
    Prefix, // the row's name begins with the name exactly as held, trailing blanks included
    Right   // names equal with trailing blanks ignored (leading blanks and letter case count)
};

// What a page shows of its theme row; the blank values of a missing row when none was found.
struct ThemeLook {
    bool found = false;
    QString name;
    QColor border{0, 0, 0};
    QString picture; // imagem
    QColor photoBorder{0, 0, 0};
    QColor title{0, 0, 0};
    QString monthFont; // trimmed
    // The caption's colour, face (trimmed), size (points) and style code (1 bold, 2 italic, 3 both).
    QColor caption{0, 0, 0};
    QString captionFont;
    double captionSize = 0;
    int captionStyle = 0;
    int typeA = 0, typeB = 0, typeC = 0; // border choice flags: colour, picture, none
};

// Whether a theme row matches `name` as `match` says (what lookupTheme locates).
db::RowPredicate themeMatcher(const QString& name, ThemeMatch match);
// Theme lookup over `csettings` in the cursor's order: the first match becomes the current row;
// with no match the cursor stands at eof. Returns what the page shows.
ThemeLook lookupTheme(db::Cursor& csettings, const QString& name, ThemeMatch match);
// What the current theme row gives (blank values at eof).
ThemeLook themeLookOf(const db::Cursor& csettings);

// The theme display of one page: the header controls a theme colours. Optional controls
// (the second border area and picture of month pages) may be null.
struct ThemeBlock {
    QLabel* title = nullptr;         // Label3
    QLineEdit* themeBox = nullptr;   // Text2
    QPushButton* edit = nullptr;     // Command6
    QLineEdit* captionBox = nullptr; // Text1
    ShapeBox* border = nullptr;      // Shape15
    ShapeBox* border2 = nullptr;     // Shape23
    QLabel* picture = nullptr;       // Image2
    QLabel* picture2 = nullptr;      // Image3
    ShapeBox* photoBorder = nullptr; // Shape16
    bool setsTitleFont = true;       // month pages take the month font; the cover does not
    QSizeF sheet{17, 11};            // the printed sheet (inches) a border picture's box stands for
    QString titleLayout;             // the print layout whose month title `title` shows
    // The kind's own controls that show the theme (set by the kind; run last by display()).
    std::function<void(const ThemeLook&)> shown;

    // Fills, picture, title colour (and font), then the border choice: each flag at 1 applies
    // in turn (colour, picture, none), so the last one wins; with none at 1 nothing changes.
    void display(const ThemeLook& look, const std::function<QString(const QString&)>& resolvePicture) const;
    void refreshThemeBox(const QString& name) const;

    // The sizes display() draws the border picture at (report::sheetArtImage) for its first
    // border box, of `box` on `sheet`: the box itself, the whole sheet at the box's scale, from
    // which the title's ground is cut, and with `titleSampled` (a `titleLayout` set) the whole
    // sheet at the resolution the printed title's ground is sampled at. Drawn ahead on other
    // threads, display() finds them kept.
    static QVector<QSize> artSizes(QSize box, QSizeF sheet, bool titleSampled);

  private:
    // The title on its ground (`flat`, with `art` over it where the border shows its picture),
    // in the colour, and over the band, that the printed page gives a text of `colour` there.
    // `under`: the ground sampled under the printed title's letters (else the label's own is).
    void showTitleOn(const QColor& flat, const QImage& art, const QColor& colour,
                     const std::vector<QColor>& under) const;
    // Where the page prints the month title on the sheet (inches) and its type size (points);
    // an empty box when unknown.
    struct TitlePlace {
        QRectF box;
        double points = 0;
    };
    TitlePlace titleOnSheet() const;
};

// The "Edit" round trip of a page's theme, in the order the screens keep: save every page,
// open the theme chooser, re-read the page's theme name from its row, look the theme up and
// redraw the page.
struct ThemeEditSteps {
    std::function<void()> save;
    std::function<void()> openChooser;
    std::function<QString()> rereadTheme;         // the page row's theme name (blank: no row)
    std::function<void(const QString&)> setTheme; // into the page's theme property
    std::function<ThemeLook(const QString&)> lookup;
    std::function<void(const ThemeLook&)> display;
};
void runThemeEdit(const ThemeEditSteps& steps);

} // namespace calendra::designer
