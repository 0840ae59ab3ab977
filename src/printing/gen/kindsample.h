#pragma once
// Projects of the annual, CD-case, desk, mini wall and monthly calendars on top of the wall
// fixture's installation root, and what the tests read back.
#include "printing/gen/wallsample.h"
#include <QStringList>

class QDialog;
class QWidget;

namespace calendra {
class Host;
}
namespace calendra::report {
struct LayoutObject;
}

namespace calendra::testing {

class KindFixture : public WallFixture {
  public:
    KindFixture(); // the theme "Harbour" with the text sizes of the shipped themes
    // The wall rows (sponsor lines) and the rows of every small kind: one cannualimages row;
    // months 0 to 13 in ccdcaseimages, cdeskimages, cminiwall and cmonthlyimages, each month
    // with `style` and `theme`.
    void addKindProject(const QString& name, const QString& style = QStringLiteral("A1"),
                        const QString& theme = QStringLiteral("Harbour"), bool checked = true);
    void setKind(const QString& table, const QString& project, int month, const QString& field,
                 const QVariant& value);
    void setAnnual(const QString& project, const QString& field, const QVariant& value);
    void setTheme(const QString& theme, const QString& field, const QVariant& value);
    // Twelve distinct photos of `size` (p1.jpg .. p12.jpg) in the annual row, the third to sixth
    // in every month of the CD-case, desk, mini wall and monthly rows, and the sample captions.
    void placeSamplePhotos(const QString& project, QSize size);
    void addDateSetEntry(const QString& set, const QDate& date, const QString& text, const QDate& expire,
                         bool checked);
};

// Whether a layout object prints on a page drawn without a print run's data, as for a calendar
// without a sponsor: an object with no condition does; of the others only those the sponsor lines
// decide (the parts an annual page holds twice), as `host` reads the wall's current row.
bool printsWithoutSponsor(const report::LayoutObject& o, const QString& layoutName, Host& host);

// Presses the push button of that object name.
void press(QWidget* dialog, const QString& name);
// The pdf folder's files, sorted.
QStringList pdfFileNames();

} // namespace calendra::testing
