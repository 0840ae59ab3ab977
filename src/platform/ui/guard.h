#pragma once
#include <functional>
#include <type_traits>
#include <utility>

// The one boundary between Qt and code of ours that can throw. Qt's libraries are built without
// unwind tables, so an exception must never pass through a Qt frame: every slot, lambda and
// event handler of ours that can throw is caught here and reported to the global error handler
// (Application::notify stays as the last net only).
//
// How to use it (scripts/check_guards.py, run as the CTest guards_connect, fails on a connect()
// to our own code that is not wrapped):
//   connect(button, &QPushButton::clicked, this, ui::guarded([this] { save(); }));
//   connect(button, &QPushButton::clicked, this, ui::guarded(this, &MyScreen::save));
//   on(button, &QPushButton::clicked, [this] { save(); });          // inside a Screen
// Event handlers (paintEvent, keyPressEvent, eventFilter, ...) that can throw put their bodies in
// ui::runGuarded; the script fails on one that writes to the tables or the settings outside it:
//   void MyWidget::paintEvent(QPaintEvent* e) { ui::runGuarded([&] { ... }); }
namespace calendra::ui {

// Reports the exception being handled (call only inside a catch block) to the global error
// handler. Never throws.
void reportCurrentException() noexcept;

// Runs `f`; an exception it throws is reported and goes no further. True when `f` returned.
template <class F> bool runGuarded(F&& f) noexcept {
    try {
        std::forward<F>(f)();
        return true;
    } catch (...) {
        reportCurrentException();
        return false;
    }
}

// A callable that runs the wrapped one through runGuarded. It takes as many of the signal's
// arguments as the wrapped callable accepts, as Qt's connect() expects of a functor.
template <class F> class Guarded {
  public:
    explicit Guarded(F f) : f_(std::move(f)) {}
    template <class... A>
    auto operator()(A&&... args)
        -> decltype(std::invoke(std::declval<F&>(), std::forward<A>(args)...), void()) {
        runGuarded([&] { std::invoke(f_, std::forward<A>(args)...); });
    }

  private:
    F f_;
};

template <class F> Guarded<std::decay_t<F>> guarded(F&& f) {
    return Guarded<std::decay_t<F>>(std::forward<F>(f));
}

// A member function of `obj` as a guarded slot.
template <class O, class M>
requires std::is_member_function_pointer_v<M>
auto guarded(O* obj, M method) {
    return guarded([obj, method](auto&&... args) -> decltype(std::invoke(
                                                     method, obj, std::forward<decltype(args)>(args)...)) {
        return std::invoke(method, obj, std::forward<decltype(args)>(args)...);
    });
}

} // namespace calendra::ui
