#pragma once
// Tasks: C++20 coroutines owned by a component. The first step runs inside the call that starts
// the task; each later step runs once per frame, after the per-frame steps of all components.
//
//   Task Blink() { for (;;) { Toggle(); co_await WaitSeconds{0.5f}; } }
//   StartTask(Blink());
//
// A task may co_await another Task: the inner one runs at once and the outer one goes on when it
// has finished, all within the same scheduler entry.
#include <cstdint>
#include <exception>
#include <utility>

#include "engine/core/StdCompat.h"

namespace ts {

class Task {
 public:
  enum class Wait { None, Frame, Seconds };

  struct promise_type {
    Wait wait = Wait::None;
    std::uint64_t afterFrame = 0;  // Frame: resume in a frame later than this one
    double untilTime = 0.0;        // Seconds: resume once the game time reaches this
    corostd::coroutine_handle<promise_type> child;
    corostd::coroutine_handle<promise_type> continuation;
    std::exception_ptr error;

    Task get_return_object() {
      return Task(corostd::coroutine_handle<promise_type>::from_promise(*this));
    }
    corostd::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      corostd::coroutine_handle<> await_suspend(
          corostd::coroutine_handle<promise_type> h) noexcept {
        if (auto parent = h.promise().continuation) return parent;
        return corostd::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = corostd::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle h) : handle_(h) {}
  Task(Task&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Task& operator=(Task&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() {
    if (handle_) handle_.destroy();
  }

  Handle Release() { return std::exchange(handle_, {}); }
  bool Valid() const { return static_cast<bool>(handle_); }

  // co_await on a Task runs it as a nested step of the awaiting task.
  struct Awaiter {
    Handle inner;
    bool await_ready() const noexcept { return !inner || inner.done(); }
    corostd::coroutine_handle<> await_suspend(Handle outer) noexcept {
      outer.promise().child = inner;
      inner.promise().continuation = outer;
      return inner;
    }
    void await_resume();
  };
  Awaiter operator co_await() && { return Awaiter{handle_}; }

 private:
  Handle handle_;
};

// co_await NextFrame{}: go on in the next frame's task slot.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// co_await WaitSeconds{s}: go on in the first task slot whose game time is s seconds later.
struct WaitSeconds {
  float seconds = 0.0f;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// A started task, as returned by Component::StartTask; lets its owner stop it.
struct TaskHandle {
  std::uint64_t serial = 0;
  explicit operator bool() const { return serial != 0; }
};

}  // namespace ts
