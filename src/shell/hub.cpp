#include "shell/hub.h"

namespace calendra::shell {

QWidget* openhub(QMainWindow& w) {
    auto* hub = new QWidget(&w);
    hub->setObjectName(QStringLiteral("picalendar2"));
    w.setCentralWidget(hub);
    return hub;
}

} // namespace calendra::shell
