#include "annual/picalendarannual.h"

picalendarannual::picalendarannual(const QString& calname, QWidget* parent)
    : calendra::designer::PendingDesigner(QStringLiteral("picalendarannual"), QStringLiteral("Annual Calendar"), calname, parent) {}
