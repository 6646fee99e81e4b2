#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "game/core/GameState.h"
#include "game/core/Replay.h"

namespace game {

class Checkpoint;
class GameManager;

// The ghost of a level's best run: while the player plays a level, a translucent ball
// rolls where the best run's ball was at the same game time since the level began, so
// the player races their own record. Shown when the preference "ghost" is on (the
// default), a best run exists and it was recorded on the level as it is now. Lives on an
// object kept across loads; its sphere is a child hidden outside levels.
class Ghost : public engine::Component {
  TILTRUN_COMPONENT(Ghost)
 public:
  static constexpr const char* kPrefKey = "ghost";
  static bool enabledInSettings();
  static void setEnabledInSettings(bool on);

  // The level whose best run is shown (empty: none), and whether the sphere shows now.
  const std::string& level() const { return m_level; }
  bool showing() const;
  engine::GameObject* sphere() const { return m_sphere.get(); }

 protected:
  void Awake() override;
  void OnDestroy() override;
  void LateUpdate() override;

 private:
  void Scene_OnLoaded(engine::Scene scene, int mode);
  void GameManager_OnGameStateChange(GameState state);
  void GameManager_OnLevelChange(Checkpoint* checkpoint);
  void GameManager_OnRestart();
  void Begin(const std::string& level);
  void Hide();

  engine::Handle<engine::GameObject> m_sphere;
  engine::Handle<GameManager> m_manager;
  Replay m_run;
  std::string m_level;
  std::string m_pending;  // the level to show once its countdown ends
  long long m_startStep = -1;
};

}  // namespace game
