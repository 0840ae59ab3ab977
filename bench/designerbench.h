#pragma once
// What the designer benches share: medians, the floor (a reduced decode of one photo), the
// hub's first draw that precedes an opening, and the wait until a page's photos have painted.
#include "designer/designerform.h"
#include "designer/photopage.h"
#include "designer/photoslot.h"
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <algorithm>
#include <vector>

namespace designerbench {

inline double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// `runs` decodes of `photo` at `size` (a 1/8 scale of it), each timed in ms.
inline std::vector<double> decodeTimes(const QString& photo, QSize size, int runs) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer f;
        f.start();
        QImageReader eighth(photo);
        eighth.setScaledSize(size);
        eighth.read();
        ms.push_back(f.nsecsElapsed() / 1e6);
    }
    return ms;
}

// The hub has drawn its window before a designer opens: fonts and styles are loaded.
inline void drawHubFirst(QApplication& app) {
    QDialog hub;
    auto* b = new QPushButton(QStringLiteral("Open"), &hub);
    b->setIcon(QIcon(QPixmap(16, 16)));
    new QLabel(QStringLiteral("Projects"), &hub);
    hub.show();
    app.processEvents();
    hub.grab();
}

// Notes the photo slots that have painted since the last reset.
struct PaintWatch : QObject {
    QSet<QObject*> painted;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && qobject_cast<calendra::designer::PhotoSlot*>(o))
            painted.insert(o);
        return false;
    }
};

// Events are handled until every visible slot of the page on show has painted its picture.
inline void untilPhotosPainted(QApplication& app, PaintWatch& watch, calendra::designer::DesignerForm& w) {
    for (;;) {
        app.processEvents();
        calendra::designer::PhotoPage* page = w.photoPage(w.currentPage());
        bool all = page != nullptr;
        for (calendra::designer::PhotoSlot* s :
             page ? page->photoSlots() : QVector<calendra::designer::PhotoSlot*>{})
            if (s->isVisible() && (!watch.painted.contains(s) || s->decoded().isNull()))
                all = false;
        if (all)
            return;
    }
}

} // namespace designerbench
