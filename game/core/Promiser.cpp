/*
 * Drives all timed and conditional waits from one shared timer on a scene object made on demand.
 * Awake starts an endless routine that advances the timer after each fixed step, and Update takes
 * over while time is stopped.
 */
#include "game/core/Promiser.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/TypeInfo.h"

namespace game {

namespace {
}

Promiser* Promiser::instance() {
  // The handle reads as null once its object is gone, which leads to a new one below.
  if (Promiser* p = s_instance.get()) return p;
  engine::GameObject* go = engine::GameObject::Create("Promiser");
  s_instance = go->AddComponent<Promiser>();
  return s_instance.get();
}

engine::Promise<void> Promiser::WaitFor(float time) { return instance()->promiseTimer.WaitFor(time); }
engine::Promise<void> Promiser::WaitUntil(engine::PromiseTimer::Condition predicate) {
  return instance()->promiseTimer.WaitUntil(std::move(predicate));
}
engine::Promise<void> Promiser::WaitWhile(engine::PromiseTimer::Condition predicate) {
  return instance()->promiseTimer.WaitWhile(std::move(predicate));
}

void Promiser::Awake() { StartCoroutine(Steps()); }

engine::Routine Promiser::Steps() {
  for (;;) {
    co_await engine::EndOfFixedStep();
    promiseTimer.Update(engine::Time::deltaTime());
  }
}

void Promiser::Update() {
  // Passing zero tests the conditions without bringing timed waits nearer their end.
  if (engine::Time::timeScale() <= 0) promiseTimer.Update(0.f);
}

// Reflection of this file's types; the folder's list calls it.
void RegisterPromiserTypes() {
  engine::Register<Promiser>("Promiser", "Component");
}

}  // namespace game
