#include "platform/ui/storewarmup.h"

#include <QBackingStore>
#include <QImage>
#include <QWidget>

#include <algorithm>
#include <unistd.h>

namespace calendra::ui {

StoreWarmUp::StoreWarmUp(QWidget& window) {
    QBackingStore* store = window.backingStore();
    if (!store)
        return;
    // The size the first frame paints at: resized to it again then, the store stays as it is.
    store->resize(window.size());
    auto* image = dynamic_cast<QImage*>(store->paintDevice());
    if (!image || image->isNull())
        return;
    // Written through constBits(): bits() could detach the image from the store's memory.
    auto* bytes = const_cast<uchar*>(image->constBits());
    const qsizetype size = image->sizeInBytes();
    const qsizetype page = std::max<long>(::sysconf(_SC_PAGESIZE), 4096);
    // What the first frame paints over anyway; one byte a page faults the page in.
    auto touch = [bytes, page](qsizetype from, qsizetype to) {
        for (qsizetype i = from; i < to; i += page)
            bytes[i] = 0;
    };
    const qsizetype half = size / 2 / page * page;
    threads_.emplace_back(touch, 0, half);
    threads_.emplace_back(touch, half, size);
}

StoreWarmUp::~StoreWarmUp() {
    wait();
}

void StoreWarmUp::wait() {
    for (std::thread& t : threads_)
        if (t.joinable())
            t.join();
    threads_.clear();
}

} // namespace calendra::ui
