#pragma once
#include <QObject>
#include <QString>
#include <QVector>
#include <functional>

class QPlainTextEdit;
class QLineEdit;
class QWidget;

namespace calendra::db {
class Cursor;
}

namespace calendra::wallextras {

// Text boxes bound to fields of one table row: each box shows its field and writes it back when
// it loses focus and on commit(), only when its text differs from the stored one. One-line boxes
// take at most the field's width; multi-line boxes are cut there too. `row` positions the cursor
// on the row to edit and returns it, or nullptr when there is none (nothing is written then).
class BoundBoxes : public QObject {
    Q_OBJECT
  public:
    using RowFinder = std::function<db::Cursor*()>;
    explicit BoundBoxes(RowFinder row, QObject* parent = nullptr);

    // A base text box (ui::stext) or edit box (ui::sedit) named after its field.
    QLineEdit* line(const QString& field, QWidget* parent);
    QPlainTextEdit* edit(const QString& field, QWidget* parent);

    void refresh();        // every box from the row
    void commit();         // every changed box into the row
    void commit(QWidget*); // one box

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Bound {
        QWidget* box;
        QString field;
        int width; // 0: no limit
    };
    void bind(QWidget* box, const QString& field);
    static QString textOf(const Bound& b);
    RowFinder row_;
    QVector<Bound> boxes_;
};

// A picture of the sources folder such as "images/print.jpg"; the buttons' pictures ship
// under images/wall.
QString picturePath(const QString& file);

// A stored value as a box shows it: without the blanks that pad it to its field's width.
QString shown(const QString& value);

} // namespace calendra::wallextras
