// TimedRoutine: a coroutine owned by one script, whose steps are separated by
// `co_await wait(seconds)` in scaled game time. Started with `SceneScript::start`, it runs at
// once up to its first wait; the engine resumes it on the main thread once that many scaled
// seconds have passed. It ends after its last statement, or when its object is deactivated or
// destroyed or its scene unloads. At time scale 0 no routine advances.
#pragma once

#include <exception>
#include <utility>

// libc++ 13, which the browser build uses, has coroutines only under std::experimental.
#if __has_include(<coroutine>)
#include <coroutine>
namespace dv::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace dv::coro
#else
#include <experimental/coroutine>
namespace dv::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace dv::coro
#endif

#include "platform/runtime.h"

namespace dv {

class TimedRoutine {
 public:
  struct promise_type {
    double wakeAt = 0;  // scaled time at which the routine may resume
    TimedRoutine get_return_object() { return TimedRoutine(Handle::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { std::terminate(); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  TimedRoutine() = default;
  TimedRoutine(TimedRoutine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  TimedRoutine& operator=(TimedRoutine&& o) noexcept {
    if (this != &o) {
      reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~TimedRoutine() { reset(); }

  // Hands the coroutine over to its new owner (the engine's scheduler).
  Handle release() { return std::exchange(handle_, {}); }

 private:
  explicit TimedRoutine(Handle h) : handle_(h) {}
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

struct Wait {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(TimedRoutine::Handle h) const noexcept {
    h.promise().wakeAt = Time::now() + seconds;
  }
  void await_resume() const noexcept {}
};

inline Wait wait(float seconds) { return Wait{seconds}; }

}  // namespace dv
