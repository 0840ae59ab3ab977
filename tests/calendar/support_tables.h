#pragma once
// A fresh installation root with the system's tables, a data session and a host for the
// routines of the calendar folder.
#include "platform/core/host.h"
#include "platform/core/propertybag.h"
#include "platform/db/datasession.h"
#include <QDate>
#include <QTemporaryDir>
#include <memory>

namespace calendra::test {

class CalendarFixture {
  public:
    explicit CalendarFixture(const QString& hostName = QStringLiteral("printwallcalendar"));
    ~CalendarFixture();

    bool ok() const { return ok_; }
    PropertyBag props;
    db::DataSession& session() { return *session_; }
    Host& host() { return *host_; }

    // Rows written through a session of their own, in the order of the calls.
    void addHoliday(const QDate& date, const QString& name);
    void addDateEntry(const QString& id, const QString& text, const QDate& date, bool checked,
                      const QDate& expire = QDate(2001, 12, 31));
    // A project's 14 cdata rows (months 0 to 13) and its phonenumbers row.
    void addProject(const QString& name, bool checked);
    void setDayText(const QString& project, int month, int day, const QString& text);
    void setPrintHolidays(bool on);
    QString cell(const QString& project, int cell); // phonenumbers.sedit<cell> of the project, as stored

  private:
    QTemporaryDir root_;
    bool ok_ = false;
    std::unique_ptr<db::DataSession> session_;
    std::unique_ptr<PlainHost> host_;
};

} // namespace calendra::test
