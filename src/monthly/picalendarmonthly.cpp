#include "monthly/picalendarmonthly.h"

picalendarmonthly::picalendarmonthly(const QString& calname, QWidget* parent)
    : calendra::designer::PendingDesigner(QStringLiteral("picalendarmonthly"), QStringLiteral("Monthly Calendar"), calname, parent) {}
