/*
 * Builds a dialog with three tabs, each a centred picture loaded from the images folder under the
 * sources path, and a Close button that accepts the dialog.
 */
#include "wallextras/walldatetypes.h"
#include "platform/core/paths.h"
#include "platform/ui/basecontrols.h"
#include "platform/ui/widgets.h"
#include <QDir>
#include <QLabel>
#include <QPixmap>
#include <QTabWidget>
#include <QVBoxLayout>

namespace calendra::wallextras {

DatesStylesHelp::DatesStylesHelp(QWidget* parent) : ui::Screen(QStringLiteral("walldatetypes"), parent) {
    setWindowTitle(QStringLiteral("Wall Bottom Templates"));
    auto* root = new QVBoxLayout(this);
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("Pageframe1"));
    const QDir images(QDir(Paths::sources()).filePath(QStringLiteral("images")));
    int n = 0;
    // The order of the captions picks the pictures: the first tab, Standard, gets Image1 and
    // dates1.jpg, and Family Planner, the third, gets Image3 and dates3.jpg.
    for (const char* tab : {"Standard", "Designer", "Family Planner"}) {
        auto* picture = new QLabel(tabs);
        // n goes up here, before the file name is built from it, so both names carry the same
        // number.
        picture->setObjectName(QStringLiteral("Image%1").arg(++n));
        picture->setAlignment(Qt::AlignCenter);
        picture->setPixmap(QPixmap(images.filePath(QStringLiteral("dates%1.jpg").arg(n))));
        tabs->addTab(picture, QString::fromLatin1(tab));
    }
    tabs->setCurrentIndex(0);
    root->addWidget(tabs);
    auto* close = ui::makeButton(this, QStringLiteral("Command1"), QStringLiteral("Close"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    root->addWidget(close, 0, Qt::AlignRight);
}

} // namespace calendra::wallextras
