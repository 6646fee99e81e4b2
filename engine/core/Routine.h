#pragma once
#include "engine/core/Coroutine.h"
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/TimeState.h"

namespace engine {

class Component;

enum class WaitKind { None, Frame, FixedStep, Seconds, RealSeconds, Until, While, EndOfFrame, Routine, EndOfFixedStep };

struct RoutineState;

struct RoutineWait {
  WaitKind kind = WaitKind::None;
  double seconds = 0;    // Seconds / RealSeconds: the wait asked for
  Ticks until = 0;       // and its deadline on the scaled or real clock
  long long frame = 0;   // frame or fixed step in which the wait began
  std::function<bool()> predicate;
  std::shared_ptr<RoutineState> other;
};

// A resumable routine: a C++20 coroutine returning Routine, started by
// Component::StartCoroutine. Awaitables: NextFrame, NextFixedStep, WaitSeconds,
// WaitRealSeconds, WaitUntil, WaitWhile, EndOfFrame, another Routine or a Coroutine.
class Routine {
 public:
  struct promise_type {
    RoutineState* state = nullptr;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
    std::exception_ptr error;
  };
  using handle_type = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(handle_type h) : m_handle(h) {}
  Routine(Routine&& o) noexcept : m_handle(o.m_handle) { o.m_handle = {}; }
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (m_handle) m_handle.destroy();
      m_handle = o.m_handle;
      o.m_handle = {};
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (m_handle) m_handle.destroy();
  }
  handle_type Release() {
    auto h = m_handle;
    m_handle = {};
    return h;
  }

  // co_await inside another routine: runs this one as a child and waits for it.
  bool await_ready() const noexcept { return false; }
  bool await_suspend(handle_type parent);
  void await_resume() const noexcept {}

 private:
  handle_type m_handle;
};

struct RoutineState {
  Routine::handle_type handle;
  Handle<Component> owner;
  bool hasOwner = false;
  bool done = false;
  bool running = false;
  bool stopped = false;
  RoutineWait wait;
  ~RoutineState();
};

// What StartCoroutine returns: stop it, test it, or co_await it.
using Coroutine = std::shared_ptr<RoutineState>;

namespace detail {
struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::handle_type h);
  void await_resume() const noexcept {}
};
WaitAwaiter MakeWait(WaitKind kind, double seconds, std::function<bool()> pred, Coroutine other);
}  // namespace detail

inline detail::WaitAwaiter NextFrame() { return detail::MakeWait(WaitKind::Frame, 0, {}, {}); }
inline detail::WaitAwaiter NextFixedStep() { return detail::MakeWait(WaitKind::FixedStep, 0, {}, {}); }
// The end of the fixed step under way (after its physics), or of the next one when no step
// is under way: what a prop enabled by a trigger, or a clock, waits for so it acts after
// every step the simulation takes, including the one that woke it.
inline detail::WaitAwaiter EndOfFixedStep() { return detail::MakeWait(WaitKind::EndOfFixedStep, 0, {}, {}); }
inline detail::WaitAwaiter WaitSeconds(double s) { return detail::MakeWait(WaitKind::Seconds, s, {}, {}); }
inline detail::WaitAwaiter WaitRealSeconds(double s) { return detail::MakeWait(WaitKind::RealSeconds, s, {}, {}); }
inline detail::WaitAwaiter WaitUntil(std::function<bool()> p) { return detail::MakeWait(WaitKind::Until, 0, std::move(p), {}); }
inline detail::WaitAwaiter WaitWhile(std::function<bool()> p) { return detail::MakeWait(WaitKind::While, 0, std::move(p), {}); }
inline detail::WaitAwaiter EndOfFrame() { return detail::MakeWait(WaitKind::EndOfFrame, 0, {}, {}); }
inline detail::WaitAwaiter WaitFor(Coroutine other) { return detail::MakeWait(WaitKind::Routine, 0, {}, std::move(other)); }

}  // namespace engine
