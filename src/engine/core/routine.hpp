#pragma once
// Timed routines: C++20 coroutines owned by a component.
//
//   engine::Routine ShowBonus() {
//       picture->setActive(true);
//       co_await engine::WaitForSeconds{2};
//       picture->setActive(false);
//   }
//   ... startRoutine(ShowBonus());
//
// A started routine runs at once up to its first wait. Waits for seconds count game time
// (they stand still while the time scale is 0); a wait for the end of the frame resumes
// after the frame's drawing. A routine stops for good when its component's object is
// deactivated or destroyed; its frame is then freed without being resumed.
#include "engine/core/coroutine_compat.hpp"
#include <exception>
#include <utility>

namespace engine {

struct WaitForSeconds {
    double seconds = 0;
};
struct WaitForEndOfFrame {};
/// Resumes in the next frame, at the time of the delayed calls.
struct WaitForNextFrame {};

class Routine {
public:
    enum class Wait { None, Seconds, EndOfFrame, NextFrame };

    struct promise_type {
        Wait wait = Wait::None;
        double seconds = 0;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        coro::suspend_always await_transform(WaitForSeconds w) noexcept {
            wait = Wait::Seconds;
            seconds = w.seconds;
            return {};
        }
        coro::suspend_always await_transform(WaitForEndOfFrame) noexcept {
            wait = Wait::EndOfFrame;
            return {};
        }
        coro::suspend_always await_transform(WaitForNextFrame) noexcept {
            wait = Wait::NextFrame;
            return {};
        }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    /// Hands the coroutine frame over to the scheduler.
    Handle release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return static_cast<bool>(handle_); }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

} // namespace engine
