#pragma once
// Reads and writes of single rows for the dialogs' tests, on top of the printing tests' fixture.
#include <QString>
#include <QVariant>

class QWidget;

namespace calendra::testing {

// The value of `field` on the first cwallimages row of the project (exact name) and page.
QVariant wallField(const QString& project, int page, const QString& field);
// The one `days` row.
QVariant daysField(const QString& field);
void setDaysFields(const QHash<QString, QVariant>& values);
// A box left, as the focus moving elsewhere leaves it.
void leave(QWidget* box);

} // namespace calendra::testing
