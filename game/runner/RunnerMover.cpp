/*
 * Moves, spins and finally removes its object, using the frame time so that speed does not depend
 * on the frame rate.
 */
#include "game/runner/RunnerMover.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/data/TypeInfo.h"

namespace game {

void RunnerMover::Start() {
  // The timer runs alongside the strip test in Update, and whichever comes first removes the
  // object.
  if (lifetime > 0) engine::Destroy(gameObject(), lifetime);
}

void RunnerMover::Update() {
  const float dt = engine::Time::deltaTime();
  engine::Transform* t = transform();
  t->setPosition(t->position() + velocity * dt);
  if (spin != 0) t->Rotate(engine::Vec3(0.f, 0.f, 1.f), spin * dt);
  // Read after the move, so an object that has just left is removed in the same frame. At the
  // default -4 units a second, going from 16 to -16 takes 8 seconds.
  const float x = t->position().x;
  if (x < minX || x > maxX) engine::Destroy(gameObject());
}

// Reflection of this file's types; the folder's list calls it.
void RegisterRunnerMoverTypes() {
  engine::Register<RunnerMover>("RunnerMover", "Component")
      .Field("velocity", &RunnerMover::velocity)
      .Field("spin", &RunnerMover::spin)
      .Field("minX", &RunnerMover::minX)
      .Field("maxX", &RunnerMover::maxX)
      .Field("lifetime", &RunnerMover::lifetime);
}

}  // namespace game
