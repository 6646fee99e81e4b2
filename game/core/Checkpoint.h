#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/render/Gizmos.h"
#include "game/core/GameState.h"

namespace engine {
class Collider;
}

namespace game {

class Door;
class NewLevelConfig;
class Trigger3D;

// Owns one level segment: its object, the ball's start point, its configuration, the
// door at its end and the next checkpoint. Reports the ball reaching the gate (activator)
// and passing into the next segment (deactivator); the level manager decides the rest.
class Checkpoint : public engine::Component, public engine::GizmoDrawer {
  TILTRUN_COMPONENT(Checkpoint)
 public:
  static constexpr const char* PLAYER_TAG = "Player";

  engine::Handle<engine::GameObject> targetObject;
  engine::Handle<Checkpoint> nextCheckpoint;
  NewLevelConfig* levelConfig = nullptr;
  engine::Handle<Door> door;
  engine::Handle<Trigger3D> activator;
  engine::Handle<Trigger3D> deactivator;
  engine::Handle<engine::Transform> respawn;
  engine::Color gizmosColor{1, 1, 1, 1};
  bool playerAlreadyActivated = false;

  static engine::Event<Checkpoint*> OnPlayerEnter;
  static engine::Event<Checkpoint*> OnPlayerExit;

  static bool showGizmos() { return s_showGizmos; }
  static void setShowGizmos(bool v) { s_showGizmos = v; }
  bool showGizmosFlag() const { return s_showGizmos; }
  void setShowGizmosFlag(bool v) { s_showGizmos = v; }

  void Activate();
  void Deactivate();
  // Editor reset: random colour, own object as target, first "Respawn" child.
  void Reset();
  void OnDrawGizmos() override;

  void Activator_OnPlayerEnter(engine::Collider* collider);
  void Deactivator_OnPlayerExit(engine::Collider* collider);
  void GameManager_OnGameStateChange(GameState state);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  static bool s_showGizmos;
  bool m_wired = false;
};

}  // namespace game
