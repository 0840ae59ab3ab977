#pragma once
// What the designer benches share: medians, the floor (a 1/8-scale decode of one photo through
// libjpeg-turbo, as the program decodes), the hub's first draw that precedes an opening, the
// opening and the page tab switch as a user's click (the clock runs from the click event), and
// the wait until a page's photos have painted.
#include "benchstats.h"
#include "designer/designerform.h"
#include "designer/pageframe.h"
#include "designer/photopage.h"
#include "designer/photoslot.h"
#include "platform/report/jpegcodec.h"
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSet>
#include <QTabBar>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <vector>

namespace designerbench {

using benchstats::loadAverage;
using benchstats::peakMb;

inline double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// The floor: the photo's file read and decoded at 1/8 scale by libjpeg-turbo (the DCT scale the
// slots decode at), in ms.
inline double floorDecodeMs(const QString& photo) {
    QElapsedTimer f;
    f.start();
    QFile file(photo);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray data = file.readAll();
    const QSize stored = calendra::report::jpeg::readHeader(data).size;
    const QImage img = calendra::report::jpeg::decodeScaled(data, stored / 8);
    return img.isNull() ? -1 : f.nsecsElapsed() / 1e6;
}

// The hub has drawn its window before a designer opens: fonts and styles are loaded, and so is
// every image format plugin (the program's start-up loads them all before its menu bar is made).
inline void drawHubFirst(QApplication& app) {
    QImageReader::supportedImageFormats();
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

// Whether every visible slot of the page on show has painted its picture.
inline bool photosPainted(PaintWatch& watch, calendra::designer::DesignerForm& w) {
    calendra::designer::PhotoPage* page = w.photoPage(w.currentPage());
    if (!page)
        return false;
    for (calendra::designer::PhotoSlot* s : page->photoSlots())
        if (s->isVisible() && (!watch.painted.contains(s) || s->decoded().isNull()))
            return false;
    return true;
}

// A left click at `at` in `target`, as the window system delivers it: a press and a release
// posted to its window, which finds the widget under them.
inline void postClick(QWidget* target, QPoint at) {
    QWindow* window = target->window()->windowHandle();
    const QPointF local(target->mapTo(target->window(), at)), global(target->mapToGlobal(at));
    QCoreApplication::postEvent(window, new QMouseEvent(QEvent::MouseButtonPress, local, local, global,
                                                        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(window, new QMouseEvent(QEvent::MouseButtonRelease, local, local, global,
                                                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
}

// Opens a designer as the hub does, from a click on a button, and handles events until every
// photo of its opening page has painted. Returns the ms from the click; `made` is the designer.
inline double openByClick(QApplication& app, PaintWatch& watch,
                          const std::function<calendra::designer::DesignerForm*()>& make,
                          calendra::designer::DesignerForm*& made) {
    made = nullptr;
    QDialog hub;
    auto* open = new QPushButton(QStringLiteral("Open"), &hub);
    open->resize(120, 40);
    QObject::connect(open, &QPushButton::clicked, [&] {
        made = make();
        made->show();
    });
    hub.resize(300, 200);
    hub.show();
    for (int i = 0; i < 10; ++i)
        app.processEvents();
    watch.painted.clear();
    QElapsedTimer t;
    t.start();
    postClick(open, open->rect().center());
    while (!made || !photosPainted(watch, *made))
        app.processEvents();
    const double ms = t.nsecsElapsed() / 1e6;
    hub.hide();
    return ms;
}

// A click on page tab `tab` of the designer's frame; events are handled until every photo of
// the page then on show has painted. Returns the ms from the click.
inline double tabByClick(QApplication& app, PaintWatch& watch, calendra::designer::DesignerForm& w, int tab) {
    QTabBar* bar = w.pageFrame()->tabBar();
    watch.painted.clear();
    QElapsedTimer t;
    t.start();
    postClick(bar, bar->tabRect(tab).center());
    while (w.pageFrame()->currentIndex() != tab || !photosPainted(watch, w))
        app.processEvents();
    return t.nsecsElapsed() / 1e6;
}

// Handles events for `ms`, as the time before a user's next click.
inline void idle(QApplication& app, int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        app.processEvents(QEventLoop::AllEvents, 20);
}

} // namespace designerbench
