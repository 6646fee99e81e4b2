/*
 * Keeps the started routines and decides when each continues. Start runs a routine to its first
 * wait; Run then walks the list for one phase, stops routines whose owner is gone and hands those
 * that are due to Resume. A finished or stopped routine is marked done and its coroutine
 * destroyed, but its entry stays listed until RemoveFinished.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/TimeState.h"

namespace engine {

Coroutine RoutineScheduler::Start(Routine routine, Component* owner) {
  auto state = std::make_shared<RoutineState>();
  state->handle = routine.Release();
  if (!state->handle) return {};
  state->handle.promise().state = state.get();
  state->owner = owner;
  state->hasOwner = owner != nullptr;
  // Listed before its first Resume, so a StopOwnedBy called from inside that run already finds it.
  m_routines.push_back(state);
  Resume(state);  // runs to its first wait now
  return state;
}

void RoutineScheduler::Resume(const Coroutine& r) {
  if (r->done || r->stopped || !r->handle) return;
  // Cleared before resuming: the next co_await stores its wait during resume(), and clearing
  // afterwards would lose it.
  r->wait = RoutineWait{};
  r->running = true;
  r->handle.resume();
  r->running = false;
  // A routine stopped during its own run has suspended by now, so it can be destroyed here.
  if (r->handle.done() || r->stopped) {
    if (r->handle.done() && r->handle.promise().error) {
      try {
        std::rethrow_exception(r->handle.promise().error);
      } catch (const std::exception& e) {
        Log::Error(std::string("Routine failed: ") + e.what(), r->owner.get());
      } catch (...) {
        Log::Error("Routine failed", r->owner.get());
      }
    }
    r->done = true;
    r->handle.destroy();
    r->handle = {};
    // Wake routines waiting on this one.
    auto snapshot = m_routines;
    // Walks a copy because a woken routine may start others and grow m_routines.
    for (auto& w : snapshot)
      if (!w->done && !w->running && w->wait.kind == WaitKind::Routine && w->wait.other == r) Resume(w);
  }
}

bool RoutineScheduler::IsDue(const Coroutine& r, WaitKind phase, const TimeState& t) {
  const RoutineWait& w = r->wait;
  // With w.frame at 7, NextFixedStep is due from count 8, EndOfFixedStep already at 7.
  if (phase == WaitKind::FixedStep)
    return (w.kind == WaitKind::FixedStep && t.fixedStepCount > w.frame) ||
           (w.kind == WaitKind::EndOfFixedStep && t.fixedStepCount >= w.frame);
  if (phase == WaitKind::EndOfFrame) return w.kind == WaitKind::EndOfFrame;
  switch (w.kind) {
    case WaitKind::Frame: return t.frameCount > w.frame;
    case WaitKind::Seconds: return t.timeTicks >= w.until;
    case WaitKind::RealSeconds: return t.unscaledTimeTicks >= w.until;
    case WaitKind::Until:
    case WaitKind::While: {
      // A condition is first tested in a later frame than the one its wait began in.
      if (t.frameCount <= w.frame) return false;
      bool v = false;
      try {
        v = w.predicate ? w.predicate() : true;
      } catch (const std::exception& e) {
        Log::Error(std::string("Routine condition failed: ") + e.what(), r->owner.get());
        Stop(r);
        return false;
      }
      return w.kind == WaitKind::Until ? v : !v;
    }
    case WaitKind::Routine: return !w.other || w.other->done;
    default: return false;
  }
}

void RoutineScheduler::Run(WaitKind phase, const TimeState& t) {
  if (m_routines.empty()) return;
  // Routines started during this pass are not in the copy and wait for a later one.
  auto snapshot = m_routines;
  for (auto& r : snapshot) {
    if (r->done || r->stopped || r->running) continue;
    if (r->hasOwner && !r->owner) {
      Stop(r);
      continue;
    }
    if (IsDue(r, phase, t)) Resume(r);
  }
}

void RoutineScheduler::Stop(const Coroutine& c) {
  if (!c || c->done) return;
  c->stopped = true;
  if (!c->running && c->handle) {
    c->handle.destroy();
    c->handle = {};
    c->done = true;
  }
  // A running routine finishes its stop when it next suspends (see Resume).
}

void RoutineScheduler::StopOwnedBy(const Component* owner) {
  for (auto& r : std::vector<Coroutine>(m_routines))
    if (r->hasOwner && (!r->owner || r->owner.get() == owner)) Stop(r);
}

void RoutineScheduler::RemoveFinished() {
  m_routines.erase(std::remove_if(m_routines.begin(), m_routines.end(), [](auto& r) { return r->done; }), m_routines.end());
}

void RoutineScheduler::Clear() {
  // A running routine is left alone: destroying a coroutine that is not suspended is undefined
  // behaviour.
  for (auto& r : m_routines)
    if (r->handle && !r->running) {
      r->handle.destroy();
      r->handle = {};
    }
  m_routines.clear();
}

}  // namespace engine
