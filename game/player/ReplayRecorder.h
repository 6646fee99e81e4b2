#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "game/core/GameState.h"
#include "game/core/Replay.h"
#include "game/player/Ball.h"

namespace game {

class Checkpoint;
class GameManager;

// Records every level run: from the level scene's start it keeps the ball's input at each
// physics step; at the gate of the level being played it has a whole run of that level,
// and keeps it as the level's best run when it took less game time than the stored one
// (or the stored one is missing, damaged or out of date). A retry is noted with its step
// and the recording goes on: the rewind runs on fixed steps, so it plays back the same.
// After a retry the level begins again when its countdown ends: its time (`spent`, as the
// clock shows it) and its ghost are those of the attempt that reached the gate.
// Lives on an object kept across scene loads; replays being watched are not recorded.
class ReplayRecorder : public engine::Component {
  TILTRUN_COMPONENT(ReplayRecorder)
 public:
  // Runs kept as a level's best run this program run.
  int savedCount() const { return m_saved; }
  static ReplayRecorder* Current();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Scene_OnLoaded(engine::Scene scene, int mode);
  void Ball_OnStepInput(const Ball::StepInput& in);
  void Checkpoint_OnPlayerEnter(Checkpoint* checkpoint);
  void GameManager_OnRestart();
  void GameManager_OnLevelChange(Checkpoint* checkpoint);
  void GameManager_OnGameStateChange(GameState state);
  void Detach();
  void BeginLevel(const std::string& level);
  void Keep(const Replay& run);

  engine::Handle<Ball> m_ball;
  engine::Handle<GameManager> m_manager;
  bool m_recording = false;
  Replay m_run;  // the scene's run so far (level, gates and ghost filled in at each gate)
  std::vector<engine::Vec3> m_positions;  // the ball's position at the start of each step
  std::string m_level;                    // the level being played
  long long m_levelStart = -1;            // its first step; -1 before its countdown ends
  float m_levelStartClock = 0;
  int m_saved = 0;
};

}  // namespace game
