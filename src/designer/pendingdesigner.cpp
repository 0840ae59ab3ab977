/*
 * Shows a project's name above a Close button, keeps the name as the calname property and records
 * the form as the last pick.
 */
#include "designer/pendingdesigner.h"
#include "designer/lastpick.h"
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace calendra::designer {

PendingDesigner::PendingDesigner(const QString& formName, const QString& title, const QString& calname,
                                 QWidget* parent)
    : ui::Screen(formName, parent) {
    setWindowTitle(title);
    props().set(QStringLiteral("calname"), calname);
    auto* layout = new QVBoxLayout(this);
    auto* name = new QLabel(calname.trimmed(), this);
    // QLabel's default format would render a name that looks like HTML as rich text; plain text
    // shows it literally.
    name->setTextFormat(Qt::PlainText);
    name->setObjectName(QStringLiteral("lblproject"));
    layout->addWidget(name);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("cmdclose"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(close);
    recordLastPick(session(), calname, formName);
}

} // namespace calendra::designer
