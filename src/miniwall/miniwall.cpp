#include "miniwall/miniwall.h"

miniwall::miniwall(const QString& calname, QWidget* parent)
    : calendra::designer::PendingDesigner(QStringLiteral("miniwall"), QStringLiteral("Mini Wall Calendar"), calname, parent) {}
