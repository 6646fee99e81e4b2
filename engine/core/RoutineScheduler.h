#pragma once
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Component;
struct TimeState;

// The running routines: each runs to its first wait when started, then is resumed in
// the phase of the frame where its wait ends, and stops with its owner.
class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  Coroutine Start(Routine routine, Component* owner);
  void Stop(const Coroutine& c);
  void StopOwnedBy(const Component* owner);
  // Resumes the routines whose wait is over in this phase: FixedStep after each fixed
  // step, EndOfFrame after rendering, Frame after Update (frames, seconds, conditions,
  // other routines).
  void Run(WaitKind phase, const TimeState& t);
  void RemoveFinished();
  // Teardown: frees every suspended routine without resuming it.
  void Clear();

 private:
  void Resume(const Coroutine& r);
  bool IsDue(const Coroutine& r, WaitKind phase, const TimeState& t);

  std::vector<Coroutine> m_routines;
};

}  // namespace engine
