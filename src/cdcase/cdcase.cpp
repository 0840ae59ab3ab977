#include "cdcase/cdcase.h"

cdcase::cdcase(const QString& calname, QWidget* parent)
    : calendra::designer::PendingDesigner(QStringLiteral("cdcase"), QStringLiteral("CD Case Calendar"), calname, parent) {}
