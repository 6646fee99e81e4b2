/*
 * Spawns a random house and a random enemy on two repeating timers, started by the method names
 * registered as commands below, and copies TimeScale into the engine clock.
 */
#include "game/runner/GameController.h"

#include "engine/core/Objects.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/TypeInfo.h"

namespace game {

namespace {
void SpawnOneOf(const std::vector<engine::Handle<engine::GameObject>>& list) {
  if (list.empty()) return;
  // The index is valid only while Range leaves out its upper bound: a list of three must give 0, 1
  // or 2.
  const auto& pick = list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
  if (pick) engine::Instantiate(pick.get());
}
}  // namespace

GameController* GameController::Find() {
  engine::GameObject* go = engine::Find("GameController");
  return go ? go->GetComponent<GameController>() : nullptr;
}

void GameController::Start() {
  InvokeRepeating("CreateNewHouse", 0, houseInterval);
  InvokeRepeating("CreateNewEnemy", 0, enemyInterval);
}

// Written on each update, so a time scale set directly on the engine lasts only until the next
// one; a lasting change has to go through TimeScale.
void GameController::Update() { engine::Time::setTimeScale(TimeScale); }

void GameController::CreateNewHouse() { SpawnOneOf(Houses); }
void GameController::CreateNewEnemy() { SpawnOneOf(Enemies); }

// Reflection of this file's types; the folder's list calls it.
void RegisterGameControllerTypes() {
  engine::Register<GameController>("GameController", "Component")
      .Field("TimeScale", &GameController::TimeScale)
      .Field("Houses", &GameController::Houses)
      .Field("Enemies", &GameController::Enemies)
      .Field("houseInterval", &GameController::houseInterval)
      .Field("enemyInterval", &GameController::enemyInterval)
      .Command("CreateNewHouse", &GameController::CreateNewHouse)
      .Command("CreateNewEnemy", &GameController::CreateNewEnemy);
}

}  // namespace game
