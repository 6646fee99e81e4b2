#pragma once
#include <vector>

#include "engine/async/Tween.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/input/InputTypes.h"
#include "engine/render/Gizmos.h"
#include "game/core/BaseBehaviour.h"

namespace engine {
class Camera;
class RectTransform;
class Transform;
}  // namespace engine

namespace game {

class LevelMap;
class ScenarioNode;

// The menu's 3D map: the finger pans the camera along x and, once it lifts, the camera
// glides to the nearest level node; a node's button flies the camera into its level and
// loads the level scene; the credits tour flies over the map and back (a tap, a click,
// Return or Escape ends it at once). Keys and pads step between the nodes' buttons,
// and the camera follows the focus; a tap anywhere on a node (island, badge, button)
// opens it, a drag never does.
class MainMenu : public BaseBehaviour, public engine::GizmoDrawer {
  TILTRUN_COMPONENT(MainMenu)
 public:
  static constexpr float kSnapDelay = 0.8f;   // seconds after the finger lifts
  static constexpr float kSnapSpeed = 7.f;    // world units per second

  engine::Handle<engine::Camera> targetCamera;
  float animationTime = 3.f;  // the flight into a level, 0.5-5 s
  std::vector<engine::Handle<engine::Transform>> creditsTour;
  engine::Handle<engine::RectTransform> playerActionbar;  // may carry a CanvasGroup
  std::vector<engine::Handle<engine::GameObject>> activeObjectsToBlockTouch;
  engine::Handle<engine::GameObject> creditsPanel;  // optional: shown during the tour
  bool buzy = false;
  float totalTimeLeft = 0.f;

  // Every node whose object is active in the scene, asked afresh each time.
  std::vector<ScenarioNode*> scenarioNodes() const;
  float getTotalTimeLeft() const { return totalTimeLeft; }
  bool isBuzy() const { return buzy; }
  // The running snap move (empty when none).
  const engine::Tween& tween() const { return *m_tween; }

  void Open(ScenarioNode* scenarioNode);
  void PerformCreditsTour();
  bool touring() const { return m_touring; }
  // Ends the tour now: the camera goes back where it started, the menu answers again.
  void EndCreditsTour();
  // Leaves the game (the back key's last question in the menu).
  void Quit();
  engine::Routine CreditsTourRoutine();

  // Touch handlers (subscribed from creation to destruction).
  void Input_OnFingerDrag(const engine::Touch& finger);
  void Input_OnFingerUp(const engine::Touch& finger);
  // The node a snap would go to from camera x (null when none).
  ScenarioNode* NearestNode(float cameraX) const;
  // The node whose collider lies under a screen point (null when none or over a control).
  ScenarioNode* NodeAt(engine::Vec2 screenPosition) const;

  void OnDrawGizmos() override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool TouchBlocked() const;
  void SnapToNearest();
  void GlideTo(ScenarioNode* node);
  void RestoreAfterTour();
  void RefocusMap();
  void FadeBar(float to);
  LevelMap* Map() const;
  engine::Transient<engine::Tween> m_tween;
  engine::Transient<engine::Tween> m_tourMove;
  engine::Transient<engine::Tween> m_barMove;
  engine::Transient<engine::Tween> m_barFade;
  engine::Coroutine m_tour;
  bool m_subscribed = false;
  bool m_touring = false;
  bool m_tourSkippable = false;  // from the frame after it began: the click that started it is not a skip
  engine::Vec3 m_tourStart{0.f};
  float m_barY = 0.f;
  int m_focusedNode = -1;
  std::vector<int> m_draggedFingers;
};

}  // namespace game
