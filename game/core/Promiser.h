#pragma once
#include "engine/async/PromiseTimer.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace game {

// The scene object behind every wait of the game's behaviours: it owns one promise timer
// and advances it by scaled time, one fixed step at a time (after the step's physics), so
// a countdown or a door's delay ends at the same step whatever the frame rate. While the
// time scale is 0 no step runs; conditions are still tested once a frame. It lives in the scene that was active when
// it was first needed; when that scene unloads, its pending waits go with it and never
// settle, and the next wait makes a new Promiser in the then active scene.
class Promiser : public engine::Component {
  TILTRUN_COMPONENT(Promiser)
 public:
  Promiser() = default;
  // A copy gets a timer of its own: waits belong to the Promiser they were made on.
  Promiser(const Promiser& other) : engine::Component(other) {}

  engine::PromiseTimer promiseTimer;

  // The current Promiser, made (object "Promiser", in the active scene) when there is none.
  static Promiser* instance();
  static engine::Promise<void> WaitFor(float time);
  static engine::Promise<void> WaitUntil(engine::PromiseTimer::Condition predicate);
  static engine::Promise<void> WaitWhile(engine::PromiseTimer::Condition predicate);

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::Routine Steps();
  static inline engine::Handle<Promiser> s_instance;
};

}  // namespace game
