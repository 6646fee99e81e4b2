/*
 * Turns each awaitable into a RoutineWait the scheduler can test, and lets one routine run another
 * as its child. MakeWait only records the request; the awaiter's await_suspend, called as the
 * coroutine suspends, fixes its deadline or starting count on the runtime's clocks and stores it
 * in the RoutineState the promise points to.
 */
#include "engine/core/Routine.h"

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace detail {
WaitAwaiter MakeWait(WaitKind kind, double seconds, std::function<bool()> pred, Coroutine other) {
  WaitAwaiter a;
  a.wait.kind = kind;
  a.wait.predicate = std::move(pred);
  a.wait.other = std::move(other);
  a.wait.seconds = seconds;
  return a;
}

void WaitAwaiter::await_suspend(Routine::handle_type h) {
  RoutineState* s = h.promise().state;
  const TimeState& t = Runtime::Get().time();
  RoutineWait w = std::move(wait);
  switch (w.kind) {
    // Two seconds asked for at scaled time 10 fall due at 12.
    case WaitKind::Seconds: w.until = t.timeTicks + ToTicks(w.seconds); break;
    case WaitKind::RealSeconds: w.until = t.unscaledTimeTicks + ToTicks(w.seconds); break;
    case WaitKind::FixedStep: w.frame = t.fixedStepCount; break;
    // Due at the step whose count this is (the current one inside a step).
    case WaitKind::EndOfFixedStep: w.frame = t.inFixedTimeStep ? t.fixedStepCount : t.fixedStepCount + 1; break;
    default: w.frame = t.frameCount; break;
  }
  s->wait = std::move(w);
}
}  // namespace detail

bool Routine::await_suspend(handle_type parent) {
  RoutineState* ps = parent.promise().state;
  Component* owner = ps->hasOwner ? ps->owner.get() : nullptr;
  // Runs the child to its first wait, under the parent's owner so that it stops with it.
  Coroutine child = Runtime::Get().StartRoutine(std::move(*this), owner);
  if (!child || child->done) return false;  // finished at once: carry on
  ps->wait = RoutineWait{};
  ps->wait.kind = WaitKind::Routine;
  ps->wait.other = child;
  return true;
}

RoutineState::~RoutineState() {
  // Resume and Stop clear the handle when they destroy the coroutine, so it is not destroyed
  // twice.
  if (handle && !running) handle.destroy();
}

}  // namespace engine
