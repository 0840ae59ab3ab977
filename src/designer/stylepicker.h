#pragma once
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QTabWidget>
#include <QVector>
#include <functional>

namespace calendra::designer {

// How a stored style value matches a row's code.
enum class StyleMatch {
    Prefix,   // the value begins with the code (fixed-width values carry trailing blanks)
    FirstTwo, // the first two characters of the value equal the code
    Whole     // the value, trimmed, equals the code
};

// One style of a picker: its code, the picker page and thumbnail that offer it, the layout
// page it turns its photo page to, its highlight box (1: Shape1, 2: Shape2 of the picker page)
// and whether picking it brings every photo slot up to date.
struct StyleRow {
    QString code;
    int pickerPage = 1;
    QString thumbnail; // object name of the thumbnail on its picker page, e.g. "Image1"
    QString picture;   // file under the images folder
    int layoutPage = 1;
    int box = 1;
    bool reloadsSlots = true;
};

// The row of `rows` that `value` selects under `rule` (see StylePicker::match).
const StyleRow* matchStyle(const QVector<StyleRow>& rows, const QString& value, StyleMatch rule,
                           bool unmatchedTakesFirst);

// Clickable style thumbnail.
class StyleThumbnail : public QLabel {
    Q_OBJECT
  public:
    StyleThumbnail(const QString& code, QWidget* parent = nullptr);
    QString code() const { return code_; }
    void click() { emit clicked(code_); }
  signals:
    void clicked(const QString& code);

  protected:
    void mouseReleaseEvent(QMouseEvent* e) override;

  private:
    QString code_;
};

// A page frame of style thumbnails driven by a table of styles: each picker page shows its
// thumbnails and their highlight boxes; selecting a value turns the picker to the value's page
// and shows the value's box alone. A value whose first character is a blank (or an empty value)
// selects the first row's page and box.
//
// A picker page's thumbnails, boxes and labels are made when the page first shows or is first
// asked for (pickerPage(), thumbnail(), box(), visibleBox()); what they show is kept until then.
class StylePicker : public QTabWidget {
    Q_OBJECT
  public:
    StylePicker(const QString& objectName, int pages, QVector<StyleRow> rows, StyleMatch match,
                QWidget* parent = nullptr, const QSize& thumbnailSize = QSize(96, 132));

    const QVector<StyleRow>& rows() const { return rows_; }
    // The row that `value` selects, or nullptr when it matches none.
    const StyleRow* match(const QString& value) const { return match(value, match_, false); }
    // The same under another rule; `unmatchedTakesFirst`: a value matching no row takes the first.
    const StyleRow* match(const QString& value, StyleMatch rule, bool unmatchedTakesFirst) const;
    // Applies a match: picker page and highlight box. Returns the row (nullptr: nothing changed).
    const StyleRow* select(const QString& value);
    void highlight(const StyleRow& row);

    StyleThumbnail* thumbnail(const QString& code) const;
    QFrame* box(int pickerPage, int box) const;
    QWidget* pickerPage(int page) const; // 1-based
    // The visible highlight box as (picker page, box), or (0, 0) when none shows.
    QPair<int, int> visibleBox() const;
    // Adds a caption label to a picker page (e.g. "Full Bleed Image").
    void addLabel(int page, const QString& objectName, const QString& text, const QRect& geometry);
    // Gives each thumbnail the picture that `picture` makes of its file name.
    void loadPictures(const std::function<QPixmap(const QString&)>& picture);
    // The same with the row at hand, for pictures that depend on more than the row's picture name.
    void loadRowPictures(const std::function<QPixmap(const StyleRow&)>& picture);

  signals:
    void picked(const QString& code);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Label {
        int page;
        QString objectName, text;
        QRect geometry;
    };
    void buildPage(int page) const; // 1-based; once
    void applyHighlight(int page) const;

    QVector<StyleRow> rows_;
    StyleMatch match_;
    QSize thumbnailSize_;
    QVector<bool> built_;
    QVector<Label> labels_;
    std::function<QPixmap(const StyleRow&)> picture_;
    QPair<int, int> highlighted_{0, 0}; // (picker page, box) shown; (0, 0) none
};

} // namespace calendra::designer
