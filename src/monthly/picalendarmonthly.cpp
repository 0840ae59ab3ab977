#include "monthly/picalendarmonthly.h"
#include "platform/db/cursor.h"
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Writes the form name into sformname of the project's first lastpick row in scalname order.
void recordLastPick(calendra::db::DataSession& session, const QString& calname, const QString& form) {
    auto& lp = session.use(QStringLiteral("lastpick"));
    lp.setOrder(QStringLiteral("scalname"));
    const QString key = calname.trimmed();
    if (lp.locate([&](const calendra::db::Record& r) {
            return r.value(QStringLiteral("scalname")).toString().trimmed() == key;
        }))
        lp.replace(QStringLiteral("sformname"), form);
}

} // namespace

picalendarmonthly::picalendarmonthly(const QString& calname, QWidget* parent)
    : calendra::ui::Screen(QStringLiteral("picalendarmonthly"), parent), calname_(calname) {
    setWindowTitle(QStringLiteral("Monthly Calendar"));
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(calname.trimmed(), this);
    title->setObjectName(QStringLiteral("lblproject"));
    props().set(QStringLiteral("calname"), calname);
    layout->addWidget(title);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("cmdclose"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(close);
    recordLastPick(session(), calname_, QStringLiteral("picalendarmonthly"));
}
