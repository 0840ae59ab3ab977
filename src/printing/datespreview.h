#pragma once
#include <QLabel>
#include <QWidget>
#include <functional>

namespace calendra {
class Host;
}

namespace calendra::printing {

// A filled shape of the preview drawing (rectangles and the one-pixel grid lines); clickable.
class PreviewShape : public QWidget {
    Q_OBJECT
  public:
    explicit PreviewShape(QWidget* parent = nullptr);
    QColor fill() const { return fill_; }
    QColor outline() const { return outline_; }
    void setFill(const QColor& c);
    void setOutline(const QColor& c); // invalid: no outline
  signals:
    void clicked();

  protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

  private:
    QColor fill_{Qt::white};
    QColor outline_;
};

// A text of the preview drawing that reports a click.
class PreviewLabel : public QLabel {
    Q_OBJECT
  public:
    explicit PreviewLabel(const QString& text, QWidget* parent = nullptr);
  signals:
    void clicked();

  protected:
    void mouseReleaseEvent(QMouseEvent*) override;
};

// The drawing of a wall dates page in a theme, and the colour picks that edit the theme row.
// Its parts carry the object names the dialog's controls have (Label1, Shape48, Line15, ...).
class DatesPreview : public QWidget {
    Q_OBJECT
  public:
    DatesPreview(Host& host, QWidget* parent = nullptr);

    // Paints every part from the current csettings row and the days row, and makes that row
    // the preview's theme row. On no current row the preview keeps its look and has no theme row.
    void repaintpage();
    // The month title, photo and caption that the dialog sets.
    void setMonthTitle(const QString& text);
    void setPhoto(const QString& path);
    void setCaption(const QString& text);

    // The record number of the preview's theme row in csettings; 0 when there is none.
    qint64 themeRecno() const { return themeRecno_; }
    // Opens the sponsor dialog (set by the dialog).
    std::function<void()> onSponsorClicked;

    // What a click on a part does: a colour pick into the three columns (blue = c / 65536,
    // green = (c mod 65536) / 256, red = c mod 256); -1 (cancelled) writes nothing.
    void pickColor(const QString& red, const QString& green, const QString& blue);

  private:
    template <class T> T* part(const QString& name) const { return findChild<T*>(name); }
    void build();
    void setPicture(QLabel* label, const QString& path);
    void setSheetArt(QLabel* label, const QString& path);
    Host& host_;
    qint64 themeRecno_ = 0;
};

} // namespace calendra::printing
