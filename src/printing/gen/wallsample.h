#pragma once
// A sample installation root (shipped layouts and tables laid down) holding wall calendar
// projects, for the generators that draw the dialogs' pictures and for the tests.
#include <QColor>
#include <QDate>
#include <QImage>
#include <QString>
#include <QTemporaryDir>

namespace calendra {
class Host;
}
namespace calendra::report {
class Layout;
struct RenderOptions;
} // namespace calendra::report

namespace calendra::testing {

class WallFixture {
  public:
    WallFixture();
    ~WallFixture();

    // A project's rows in every table the print dialog reads: 14 cwallimages rows (style codes
    // `monthStyle` for the months, `coverStyle` for the cover), 14 cdata rows, one phonenumbers row.
    void addProject(const QString& name, const QString& startMonth = QStringLiteral("January"),
                    int startYear = 2025, const QString& theme = QStringLiteral("Harbour"),
                    bool checked = true, const QString& monthStyle = QStringLiteral("M1A"),
                    const QString& coverStyle = QStringLiteral("C1"));
    // A theme row with the page colours and fonts a designer would pick.
    void addTheme(const QString& name, QColor accent, QColor border);
    void setDayText(const QString& project, int month, int day, const QString& text);
    void setChecked(const QString& project, int month, bool checked);
    void setWall(const QString& project, int month, const QString& field, const QVariant& value);
    void addHoliday(const QDate& date, const QString& name);
    void setDayPicture(const QString& project, int month, int cell, const QString& path);
    // A photo file in sources/photos: a landscape of sky, hills and sun, `size` pixels.
    QString photo(const QString& name, QSize size, int hue);

    QString root() const { return dir.path(); }
    QTemporaryDir dir;
};

// Where a restyled page shows the theme's border picture: the pixels that differ from the same
// page drawn with flat borders, and how close they come to the picture stretched over the sheet.
struct BorderPicture {
    int borders = 0;       // calendar-border rectangles that carry a picture
    double share = 0;      // of the page's pixels
    double distance = 255; // mean channel difference between those pixels and the picture
};
BorderPicture borderPicture(const report::Layout& restyled, Host& host, const report::RenderOptions& options);

// The text of each page of a PDF file (poppler); empty when it cannot be read.
QStringList pdfPageTexts(const QString& path);
// Page size of page 1 in points; invalid when unreadable.
QSizeF pdfPageSize(const QString& path);

} // namespace calendra::testing
