#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

// The runner's spawner and the time scale it wants: a random house every 3 s and a
// random enemy every 8 s, from the first frame; 0 while paused.
class GameController : public engine::Component {
  TILTRUN_COMPONENT(GameController)
 public:
  float TimeScale = 1.5f;
  std::vector<engine::Handle<engine::GameObject>> Houses;
  std::vector<engine::Handle<engine::GameObject>> Enemies;
  float houseInterval = 3.f;
  float enemyInterval = 8.f;

  void CreateNewHouse();
  void CreateNewEnemy();
  static GameController* Find();

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace game
