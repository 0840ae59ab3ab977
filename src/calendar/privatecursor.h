#pragma once
#include "platform/db/cursor.h"
#include "platform/db/datasession.h"

namespace calendra::calendar {

// A cursor of the routine's own on a table of the host's session, in storage order and without
// filter, closed again when the routine ends; the host's cursors and its selected alias are
// left as they were. A table that does not exist throws, like any missing table.
class PrivateCursor {
  public:
    PrivateCursor(db::DataSession& session, const QString& table)
        : session_(session), alias_(QStringLiteral("calendar_") + table) {
        db::Cursor* before = session.selected();
        previous_ = before ? before->alias() : QString();
        if (session.cursor(alias_))
            session.close(alias_);
        cursor_ = &session.use(table, alias_);
        if (!previous_.isEmpty())
            session.select(previous_);
    }
    ~PrivateCursor() {
        if (session_.cursor(alias_))
            session_.close(alias_);
        if (!previous_.isEmpty() && session_.cursor(previous_))
            session_.select(previous_);
    }
    PrivateCursor(const PrivateCursor&) = delete;
    PrivateCursor& operator=(const PrivateCursor&) = delete;
    db::Cursor* operator->() const { return cursor_; }
    db::Cursor& operator*() const { return *cursor_; }

  private:
    db::DataSession& session_;
    QString alias_;
    QString previous_;
    db::Cursor* cursor_ = nullptr;
};

} // namespace calendra::calendar
