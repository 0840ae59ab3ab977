#pragma once
#include "specialdates/monthgridscreen.h"
#include <QAbstractButton>
#include <QHash>
#include <QImage>

namespace calendra::specialdates {

// One picture cell of the day-picture editor: shows its file scaled to fit, proportions kept;
// a click picks another.
class PictureCell : public QAbstractButton {
    Q_OBJECT
  public:
    explicit PictureCell(QWidget* parent = nullptr);
    void setPicture(const QString& path, const QImage& image);
    QString path() const { return path_; }
    bool hasPicture() const { return !image_.isNull(); }

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    QString path_;
    QImage image_;
};

// The day-picture editor: a picture for any grid cell (1 to 37) of each month of a wall
// calendar project. Picks live in the twelve month lists `janimages` .. `decimages` until Save
// writes all twelve months into the project's cdayimages rows in one transaction.
class DayPictureEditor : public MonthGridScreen {
    Q_OBJECT
  public:
    DayPictureEditor(const QString& calname, int page = 0, int year = 0, QWidget* parent = nullptr);

    PictureCell* cell(int n) const;  // 1 .. 37
    QString entry(int month, int n); // entry n of the month's list
    void pick(int n);                // a click on picture cell n
    void save();                     // "  Save"
    void openPicturePage();          // the holiday-picture link

  protected:
    void monthSelected() override;
    void monthRedrawn() override;

  private:
    void initializeimages();
    void loadimages();
    void loadthumbnails();
    void loadlistbox();
    void paint();
    void showCell(int n, const QString& path);

    QVector<PictureCell*> cells_;
    QHash<QString, QImage> thumbnails_;
    class QPlainTextEdit* datesBox_ = nullptr;
};

} // namespace calendra::specialdates
