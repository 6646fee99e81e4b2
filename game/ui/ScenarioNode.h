#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Gizmos.h"

namespace engine {
class Transform;
}

namespace game {

class NewLevelConfig;

// One level on the menu's map: where the camera stands to show it, the flight into it,
// and what it shows once finished (ToEnable) or not yet (ToDisable).
class ScenarioNode : public engine::Component, public engine::GizmoDrawer {
  TILTRUN_COMPONENT(ScenarioNode)
 public:
  NewLevelConfig* LevelConfig = nullptr;
  engine::Handle<engine::GameObject> CanvasObject;  // optional; hidden on open
  engine::Handle<engine::Transform> CameraPosition;
  std::vector<engine::Handle<engine::Transform>> OpeningScenarioPath;
  std::vector<engine::Handle<engine::GameObject>> ToEnable;   // shown when finished
  std::vector<engine::Handle<engine::GameObject>> ToDisable;  // shown when not finished
  engine::Color gismozColor{0.3f, 0.8f, 1.f, 1.f};
  // Optional: shown when the level has a best run to watch, or one the level outgrew.
  engine::Handle<engine::GameObject> WatchButton;
  engine::Handle<engine::GameObject> StaleLabel;

  // The node's button.
  void Open();
  void PerformOpen();
  // Authoring: the camera stands at the node and the gizmo gets a random colour.
  void Reset();
  void ResetColor();
  // Shows the finished or unfinished look for the level's progress as loaded now, and
  // whether its best run can be watched.
  void ShowProgress();
  // Plays the level's stored best run (the map's "Watch best run").
  void WatchBestRun();

  void OnDrawGizmos() override;

 protected:
  void Start() override;
  bool wantsFrameCalls() const override { return false; }
};

}  // namespace game
