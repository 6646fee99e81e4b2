#include "game/core/BaseBehaviour.h"

#include "engine/core/Random.h"
#include "engine/data/TypeInfo.h"
#include "game/core/Promiser.h"

namespace game {

namespace {

// The caller's promise follows the timer's wait only when it resolves: a failed wait
// (a predicate that threw) leaves it pending and reports nothing.
engine::Promise<void> Follow(engine::Promise<void> wait) {
  return engine::Promise<void>([&wait](auto resolve, auto) { wait.Then([resolve] { resolve(); }); });
}
}  // namespace

engine::PromiseTimer& BaseBehaviour::promiseTimer() const { return Promiser::instance()->promiseTimer; }

engine::Promise<void> BaseBehaviour::WaitFor(float time) const { return Promiser::WaitFor(time); }

engine::Promise<void> BaseBehaviour::WaitFor(float randomA, float randomB) const {
  return WaitFor(engine::Random::Range(randomA, randomB));
}

engine::Promise<void> BaseBehaviour::WaitUntil(std::function<bool()> predicate) const {
  return Follow(Promiser::WaitUntil([predicate = std::move(predicate)](const engine::TimeData&) { return predicate(); }));
}

engine::Promise<void> BaseBehaviour::WaitWhile(std::function<bool()> predicate) const {
  return Follow(Promiser::WaitWhile([predicate = std::move(predicate)](const engine::TimeData&) { return predicate(); }));
}

// Reflection of this file's types; the folder's list calls it.
void RegisterBaseBehaviourTypes() {
  engine::Register<BaseBehaviour>("BaseBehaviour", "Component");
}

}  // namespace game
