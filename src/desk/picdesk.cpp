#include "desk/picdesk.h"

picdesk::picdesk(const QString& calname, QWidget* parent)
    : calendra::designer::PendingDesigner(QStringLiteral("picdesk"), QStringLiteral("Desk Calendar"), calname, parent) {}
