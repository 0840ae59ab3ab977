#pragma once
#include "platform/db/cursor.h"
#include "platform/ui/scriptedprompter.h"
#include <QHash>
#include <QTemporaryDir>
#include <QVariant>

// A fresh installation root with the theme table and the product tables, for one test case.
class ThemeFixture {
  public:
    ThemeFixture();
    ~ThemeFixture();

    // Appends a theme with the Add defaults and the given values; returns its record number.
    qint64 addTheme(const QString& name, const QString& category = {}, const QString& primec = {},
                    const QHash<QString, QVariant>& extra = {});
    // The project's rows in every kind's table (pages 0 to 13; one annual row), theme "Black Speckle".
    void addProject(const QString& name);
    // The theme column of one product row, trimmed ("<none>" when the row is missing).
    QString pageTheme(const QString& table, const QString& project, int month = -1) const;
    // A value of the first theme row of that name.
    QVariant themeValue(const QString& name, const QString& column) const;
    int themeCount() const;

  private:
    QTemporaryDir dir_;
};

// A scripted prompter that also records the font each font dialog opened on.
class FontRecordingPrompter : public calendra::ui::ScriptedPrompter {
  public:
    std::optional<QFont> font(QWidget* parent, const QFont& initial) override {
        fontsOpened << initial;
        return ScriptedPrompter::font(parent, initial);
    }
    QList<QFont> fontsOpened;
};
