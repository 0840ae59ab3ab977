#pragma once
#include "platform/db/cursor.h"
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>

class QPainter;

namespace calendra::themes {

// The on-screen specimen of a wall calendar page painted from one theme row: a photo page
// above a dates page, each framed by the calendar border (colour or picture).
//
// paint() is usable anywhere (chooser, editor, a print dialog's preview, a PNG render);
// SampleMonth is the clickable widget around it.

enum class SampleMode {
    Chooser, // the chooser's specimen: a colour or picture border casts a shadow
    Editor   // the editor's specimen: never a shadow
};

// Which elements are shown. Each choice of the theme row sets its elements; a choice with no
// flag at 1 leaves them as the previous painting left them (at first: all shown).
struct SampleVisibility {
    bool border = true;         // calendar border (colour fill)
    bool borderPictures = true; // the two border pictures
    bool shadow = true;
    bool noBorderBacking = true;
    bool photoBorder = true;
    bool datesBack = true;
    bool weekdayBar = true;
    bool gridLines = true;
    bool prevNext = true;
    void apply(const db::Record& theme, SampleMode mode);
};

// The texts and pictures a sample shows besides the theme row's own values.
struct SampleContent {
    QString monthTitle; // e.g. "March"; a single blank for none
    QString caption;
    QString company;
    QString address;
    QString slogan;
    QString photoPath;  // the page's photo; empty shows an empty photo area
    QString imageRoot;  // folder that relative picture paths (the border picture) start from
    QString shadowPath; // the shadow picture; empty draws none
    int month = 0;      // with a year: lay out that real month; 0 or no year: days 1 to 30
    int year = 0;
};

enum class SampleElement {
    None,
    MonthTitle,
    WeekdayName,
    DayNumber,
    WeekdayBar,
    GridLine,
    DatesBackground,
    CalendarBorder,
    BorderPicture,
    PhotoBorder,
    Photo,
    Caption,
    Company,
    Address,
    Slogan,
    PrevMonthLabel,
    NextMonthLabel,
    Backing,
    Decoration
};

// Where a click landed: the element and, for numbered elements, which one (grid line 1..14,
// day 1..30, weekday 1..7).
struct SampleHit {
    SampleElement element = SampleElement::None;
    int index = 0;
};

// The colour triple that a click on a chooser-style sample recolours (red, green, blue column
// names), empty for an element that takes no pick there: day numbers and the previous/next month
// labels, the calendar border, the photo border and one grid line (the left edge).
QStringList chooserPickColumns(const SampleHit& hit);

class SampleMonth : public QWidget {
    Q_OBJECT
  public:
    explicit SampleMonth(SampleMode mode, QWidget* parent = nullptr);

    // Paints one sample into `rect` (portrait, 11 by 17; letterboxed when the rect differs).
    static void paint(QPainter& p, const QRectF& rect, const db::Record& theme, const SampleContent& content,
                      const SampleVisibility& vis, SampleMode mode);
    // Convenience: the visibility a single painting of `theme` gives from the start state.
    static void paint(QPainter& p, const QRectF& rect, const db::Record& theme, const SampleContent& content,
                      SampleMode mode);
    // The topmost shown element under `pos` for a sample painted into `rect`.
    static SampleHit hitTest(const QPointF& pos, const QRectF& rect, const SampleVisibility& vis,
                             SampleMode mode, const SampleContent& content);
    // The preferred size ratio (width / height).
    static constexpr double kAspect = 11.0 / 17.0;

    // Paints `theme` from now on: updates the visibility from its choice flags and redraws.
    void showTheme(const db::Record& theme);
    void setContent(const SampleContent& c);
    const SampleContent& content() const { return content_; }
    const SampleVisibility& visibility() const { return vis_; }
    SampleVisibility& visibility() { return vis_; }
    const db::Record& theme() const { return theme_; }
    QRectF sampleRect() const;
    // Simulates a click at a point of the widget (the same path as a mouse press).
    void clickAt(const QPointF& pos);
    // The centre of an element as laid out in this widget, for driving clicks (null when none).
    QPointF pointOf(SampleElement e, int index = 1) const;

    QSize sizeHint() const override { return {330, 510}; }

  signals:
    void elementClicked(calendra::themes::SampleHit hit);

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;

  private:
    SampleMode mode_;
    db::Record theme_;
    SampleContent content_;
    SampleVisibility vis_;
};

} // namespace calendra::themes
