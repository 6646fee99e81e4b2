#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/ui/GuiLabel.h"
#include "game/core/GameState.h"
#include "game/core/Replay.h"

namespace game {

class Ball;
class Checkpoint;
class GameManager;

// Plays a recorded run back: the level scene starts at the run's first level with its
// seed and clock, the ball is given the recorded input at every physics step, and every
// gate must come at the recorded step with the recorded clock, to the bit. The run ends
// matched at the last gate, or diverged at the first difference (a gate early, late or
// at another clock, the ball killed, the clock out). The run's retries are pressed again
// between the same two steps, and must find the recorded clock; a killed ball or an
// empty clock is no divergence when the recording retries after it. Lives on an object
// kept across loads.
class ReplayPlayer : public engine::Component, public engine::IImmediateGuiHandler {
  TILTRUN_COMPONENT(ReplayPlayer)
 public:
  enum class Outcome { Playing, Matched, Diverged };
  struct Gate {
    std::string level;
    float clock = 0;
  };

  Replay replay;
  std::string file;  // where it came from, for messages
  // At the end: quit (headless) or load the menu again (watched from the map).
  bool quitWhenDone = false;
  // Time scale through the levels before the watched one: the run must start where it
  // was recorded, but nobody asked to watch those. Steps are steps, so it plays the same.
  float fastForward = 8.f;

  Outcome outcome() const { return m_outcome; }
  const std::string& why() const { return m_why; }
  const std::vector<Gate>& gates() const { return m_gates; }
  // Game seconds played back (fixed steps run by the ball).
  double playedSeconds() const;

  // Makes the object (kept across loads) and sets the next level scene up for `run`:
  // its seed and its first level. The caller loads `run.scene`.
  static ReplayPlayer* Create(const Replay& run, const std::string& file);
  static ReplayPlayer* Current();
  // Plays a level's stored best run from the map: false (with a line in the log) when
  // there is none or it no longer fits the level.
  static bool Watch(const std::string& level);
  // Why `run` cannot be played on the level as it is now (empty: it can).
  static std::string OutOfDate(const Replay& run);
  // Puts the player's stored progress and settings back as they were when the replay
  // was made (its gates save results as any run's do) and writes them again; the store
  // is not written while a replay plays. Runs once; also when the map is back.
  void RestoreProgress();

 protected:
  void Awake() override;
  void OnDestroy() override;
  void LateUpdate() override;
  // While it is watched: a line saying whose run this is.
  void OnGUI() override;

 private:
  void Scene_OnLoaded(engine::Scene scene, int mode);
  void Checkpoint_OnPlayerEnter(Checkpoint* checkpoint);
  void GameManager_OnGameStateChange(GameState state);
  void GameManager_OnRestart();
  // Between two steps: presses the retry recorded there.
  void Runtime_OnFixedStepEnded();
  engine::Routine Feed();
  void End(Outcome outcome, const std::string& why);

  std::map<std::string, engine::PlayerPrefs::Entry> m_savedPrefs;
  bool m_saverWasOn = false;
  bool m_restored = false;
  Outcome m_outcome = Outcome::Playing;
  std::string m_why;
  std::vector<Gate> m_gates;
  size_t m_nextGate = 0;
  size_t m_nextRetry = 0;
  bool m_pressing = false;  // Retry pressed by the playback itself
  bool m_pressed = false;   // and the level took it
  bool m_started = false;
  engine::Handle<Ball> m_ball;
  engine::Handle<GameManager> m_manager;
  engine::Transient<engine::Coroutine> m_feed;
};

}  // namespace game
