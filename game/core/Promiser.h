#pragma once
#include "engine/async/PromiseTimer.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

// The scene object behind every wait of the game's behaviours: it owns one promise timer
// and advances it by the frame's scaled time. It lives in the scene that was active when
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
  void Update() override;

 private:
  static inline engine::Handle<Promiser> s_instance;
};

}  // namespace game
