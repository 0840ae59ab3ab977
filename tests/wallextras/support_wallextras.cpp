/*
 * Each function opens its own session for the one call, so tests look at the stored rows without
 * holding a cursor of their own.
 */
#include "wallextras/support_wallextras.h"
#include "platform/db/cursor.h"
#include "platform/db/datasession.h"
#include <QApplication>
#include <QFocusEvent>
#include <QWidget>

namespace calendra::testing {

QVariant wallField(const QString& project, int page, const QString& field) {
    db::DataSession s;
    db::Cursor& c = s.use(QStringLiteral("cwallimages"));
    const bool found = c.locate([&](const db::Record& r) {
        return r.value(QStringLiteral("wl_calname")).toString().trimmed() == project &&
               qRound(r.number(QStringLiteral("wl_month"))) == page;
    });
    if (!found)
        return {};
    // Strings come back trimmed, so tests compare them without padding; numbers and other types
    // pass unchanged.
    const QVariant v = c.value(field);
    return v.typeId() == QMetaType::QString ? QVariant(v.toString().trimmed()) : v;
}

QVariant daysField(const QString& field) {
    db::DataSession s;
    db::Cursor& c = s.use(QStringLiteral("days"));
    c.goTop();
    const QVariant v = c.value(field);
    return v.typeId() == QMetaType::QString ? QVariant(v.toString().trimmed()) : v;
}

void setDaysFields(const QHash<QString, QVariant>& values) {
    db::DataSession s;
    db::Cursor& c = s.use(QStringLiteral("days"));
    c.goTop();
    c.replace(values);
}

void leave(QWidget* box) {
    // sendEvent delivers at once, so the box's handlers have finished when this returns. The real
    // focus does not move.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &out);
}

} // namespace calendra::testing
