#pragma once
#include <functional>

#include "engine/async/PromiseTimer.h"
#include "engine/data/Observable.h"

namespace game {

// Base of the game's observable components: property-changed notifications by member name
// plus waits on the shared per-frame timer (scaled time). A wait's condition is first
// tested in the timer's next update, never inside the call, so the caller may still
// change state in the same frame.
class BaseBehaviour : public engine::ObservableComponent {
 public:
  engine::PromiseTimer& promiseTimer() const;
  engine::Promise<void> WaitFor(float time) const;
  // A duration drawn once, now, from [randomA, randomB] (both ends included).
  engine::Promise<void> WaitFor(float randomA, float randomB) const;
  // A predicate that throws leaves the returned promise pending for good, silently.
  engine::Promise<void> WaitUntil(std::function<bool()> predicate) const;
  engine::Promise<void> WaitWhile(std::function<bool()> predicate) const;
};

}  // namespace game
