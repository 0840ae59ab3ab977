#pragma once
#include "calendar/gathering.h"
#include <QTabWidget>

namespace calendra {
class Host;
namespace ui {
class stext;
class sedit;
} // namespace ui
} // namespace calendra

namespace calendra::calendar {

// The month grid of the special-date editors: the page frame `pageframe7` with its single page
// `page1` (no tabs) holding the day-number boxes `sday1` .. `sday38` (base text boxes) and, in
// DayTexts mode, the day-text boxes `sedit1` .. `sedit38` (base edit boxes), in rows of seven,
// Sunday first; cells 36 to 38 start a sixth row.
//
// The host (the editor form) sets `pickedmonthnumber` and `startyear`, positions its `cdata`
// cursor on the project's row of that month, then calls clearthecal(), clearedits() and
// paintcal(). A day-text box bound to `da`d shows that field of the current `cdata` row and
// writes what the user typed back into that row when the box loses the focus, or when the grid
// is cleared while an edit is pending (even when the host has moved `cdata` on already).
class DayTextGrid : public QTabWidget {
    Q_OBJECT
  public:
    enum class Mode { DayTexts, DayNumbers };
    explicit DayTextGrid(Mode mode, QWidget* parent = nullptr);

    Mode mode() const { return mode_; }
    ui::stext* dayBox(int cell) const;  // cell 1 .. 38
    ui::sedit* textBox(int cell) const; // nullptr in DayNumbers mode
    QString boundField(int cell) const; // "da"d, or empty when detached

    // paintcal: shows day d of month `pickedmonthnumber` of year `startyear` in `sday`c,
    // c = w + d - 1, binds `sedit`c to `da`d and shows it, then gathers the month's holidays
    // (loadholidays with the editor form of the mode: the day-text editor's list starts with one
    // blank, the day-picture editor's is empty). Boxes of cells outside the month are left as they
    // are. An invalid month or year paints nothing (the holiday list is still gathered, blank).
    void paintcal(Host& host);
    // clearthecal: every day-number box shows one blank; every day-text box is detached,
    // emptied and made read-only until it is bound again (visibility unchanged, no field
    // changed; a pending edit is written first).
    void clearthecal();
    // clearedits: hides the day-text boxes of cells 1 to 7 and 31 to 38.
    void clearedits();

    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void commit(int cell);

    Mode mode_;
    Host* host_ = nullptr;
    qint64 boundRow_ = 0; // record number of the cdata row the boxes are bound on
    QVector<ui::stext*> days_;
    QVector<ui::sedit*> texts_;
    QVector<QString> fields_;
};

} // namespace calendra::calendar
