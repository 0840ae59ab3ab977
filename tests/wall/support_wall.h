#pragma once
#include "platform/db/datasession.h"
#include <QHash>
#include <QTemporaryDir>
#include <QVariant>

// A fresh installation root with the tables the wall designer works on.
struct WallFixture {
    // On `root` when given (one a fixture made earlier, as a second process of a bench opens it),
    // else on a fresh temporary one.
    explicit WallFixture(const QString& root = {});
    ~WallFixture();

    // A project's rows as New Project makes them (pages 0-13 unless `pages` says otherwise).
    void addProject(const QString& name, const QString& stmonth = QStringLiteral("January"),
                    int styear = 2026, QList<int> pages = {});
    void addTheme(const QString& name, const QHash<QString, QVariant>& values = {});
    // The project's row of `page` (first one), as a record of values.
    QVariant field(const QString& project, int page, const QString& field);
    void setField(const QString& project, int page, const QString& field, const QVariant& v);
    int rowCount(const QString& table);
    // A picture file of `w` x `h` written under the root; returns its path.
    QString picture(const QString& name, int w = 40, int h = 30);

    QTemporaryDir dir;
    calendra::db::DataSession session;
};
