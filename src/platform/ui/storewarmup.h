#pragma once
#include <thread>
#include <vector>

class QWidget;

namespace calendra::ui {

// A top-level window's backing store, sized now and its memory touched on two threads. On a
// full-screen window the store is some 8 MB of shared memory that the first frame's background
// fill would otherwise fault in page by page on the main thread, after the window is exposed.
// Made once the window exists (shown, or made with create()) at the size it first paints at,
// while the main thread goes on building what it holds; wait() (or the destructor) must come
// before anything paints the window.
class StoreWarmUp {
  public:
    explicit StoreWarmUp(QWidget& window);
    ~StoreWarmUp();
    StoreWarmUp(const StoreWarmUp&) = delete;
    StoreWarmUp& operator=(const StoreWarmUp&) = delete;

    void wait();

  private:
    std::vector<std::thread> threads_;
};

} // namespace calendra::ui
