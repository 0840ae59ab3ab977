#pragma once
#include "platform/db/datasession.h"
#include <QString>
#include <QTemporaryDir>
#include <memory>

// A fresh installation root with every table the shell uses, the shipped rows of days,
// months and packrat loaded, and the database open. One per test case.
class ShellFixture {
  public:
    ShellFixture();
    ~ShellFixture();
    ShellFixture(const ShellFixture&) = delete;
    ShellFixture& operator=(const ShellFixture&) = delete;

    bool ok() const { return ok_; }
    QString root() const { return dir_.path(); }
    calendra::db::DataSession& session() { return *session_; }

    // Visible rows of a table; rows of a table whose name field, trimmed, is `name`.
    int rows(const QString& table);
    int rowsOf(const QString& table, const QString& name);

  private:
    QTemporaryDir dir_;
    bool ok_ = false;
    std::unique_ptr<calendra::db::DataSession> session_;
};
