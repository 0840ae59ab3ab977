#pragma once
#include "platform/db/datasession.h"
#include "platform/ui/scriptedprompter.h"
#include <QDate>
#include <QHash>
#include <QTemporaryDir>
#include <QVariant>
#include <functional>
#include <memory>

class QDialog;

// What the tests of the designers with twelve month tabs share: a fresh installation root with
// the kind's table and the tables every designer opens, the project "Smith" ticked in cdata,
// a scripted prompter and a pinned today; the kind's rows by project and month.
class MonthTabFixture {
  public:
    // Opens the fixture on `table`; `more` are further tables the designer needs.
    void openFixture(const QString& table, const QStringList& more, const QDate& today);
    void closeFixture();

    // Rows of months 0-13 (but those in `skip`) of project `name`, each with `fields(month)`,
    // and the project's lastpick row.
    void addMonths(const QString& name, const std::function<QHash<QString, QVariant>(int month)>& fields,
                   const QList<int>& skip = {});
    // A month's row of project `name` with a theme and caption: style `style` and theme "Sea"
    // in month `special`, A1 and "Black Speckle" elsewhere; caption "<name> <month>"; photos
    // 1, 2 and 4 "/p/<name>-<month>.jpg", "..b.jpg" and "..d.jpg".
    static QHash<QString, QVariant> themedMonth(const QString& name, int month, int special,
                                                const QString& style);
    // A field of the project's row of `month`, trimmed ("<none>" without a row).
    QString field(const QString& name, int month, const char* f);
    void setField(const QString& name, int month, const char* f, const QString& v);
    // The first `n` values an opened screen was given, trimmed.
    static QStringList params(QDialog* dlg, int n);

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<calendra::db::DataSession> s;
    std::unique_ptr<calendra::ui::ScriptedPrompter> prompter;

  private:
    calendra::db::Cursor& locate(const QString& name, int month);

    QString table_;
    std::unique_ptr<calendra::ui::ScriptedPrompter::Scope> scope_;
};
