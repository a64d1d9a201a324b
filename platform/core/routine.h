// Timed routines: C++20 coroutines that run across frames. A routine is a series of steps separated
// by waits: `co_await nextFrame()`, `co_await seconds(s)` (scaled game time), `co_await endOfFrame()`
// and `co_await until(predicate)` (checked once per frame, e.g. for a finished web request).
#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace gg {

enum class WaitKind { None, NextFrame, Seconds, EndOfFrame, Until };

struct RoutineWait {
    WaitKind kind = WaitKind::None;
    double seconds = 0;
    std::function<bool()> predicate;
};

// Move-only owner of one coroutine frame: the Routine that holds the handle destroys the frame,
// and a moved-from one holds an empty handle.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        // Calling the coroutine function runs none of its body; that waits for the first resume(),
        // so the handle can be stored beforehand.
        std::suspend_always initial_suspend() noexcept { return {}; }
        // Suspending at the end keeps the frame alive, so done() and the stored error can still be
        // read. Whoever holds the handle must destroy it.
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    bool valid() const { return static_cast<bool>(handle_); }
    // Hands the frame over: this object no longer destroys it, so the caller must.
    Handle release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

struct WaitAwaiter {
    RoutineWait wait;
    // Even seconds(0) suspends.
    bool await_ready() const noexcept { return false; }
    // The wait moves into the promise, where the code that called resume() can read it once
    // control returns there.
    void await_suspend(Routine::Handle h) { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};

inline WaitAwaiter nextFrame() {
    return {{WaitKind::NextFrame, 0, {}}};
}
inline WaitAwaiter seconds(double s) {
    return {{WaitKind::Seconds, s, {}}};
}
inline WaitAwaiter endOfFrame() {
    return {{WaitKind::EndOfFrame, 0, {}}};
}
inline WaitAwaiter until(std::function<bool()> predicate) {
    return {{WaitKind::Until, 0, std::move(predicate)}};
}

}  // namespace gg
