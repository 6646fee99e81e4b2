/*
 * Builds one growing run per level scene and cuts a best-run candidate from it at the gates.
 * Loading a scene drops the old ball and manager, binds the new ones and empties the run. From
 * then on each physics step appends an input and a position, and retries and gates are noted by
 * step number. A gate that closes a timed level copies the run, adds that level's time and ghost,
 * and hands the copy to the file comparison. Handlers do nothing once recording is off, until
 * another scene load turns it on.
 */
#include "game/player/ReplayRecorder.h"

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/data/TypeInfo.h"
#include "game/core/Checkpoint.h"
#include "game/core/GameManager.h"
#include "game/core/NewLevelConfig.h"
#include "game/player/ReplayPlayer.h"

namespace game {

using namespace engine;

namespace {
ReplayRecorder* g_current = nullptr;

// A missing checkpoint or one without a level config gives an empty name, which the gate handler
// takes as nothing to record.
std::string LevelOf(const Checkpoint* cp) {
  return cp && cp->levelConfig ? cp->levelConfig->levelName() : std::string();
}
}  // namespace

ReplayRecorder* ReplayRecorder::Current() { return g_current; }

void ReplayRecorder::Awake() {
  g_current = this;
  Runtime::Get().sceneLoaded.Add(this, &ReplayRecorder::Scene_OnLoaded);
  // This event belongs to the class, not to one checkpoint, so it is bound once here, while the
  // ball's and manager's events are bound again for each scene.
  Checkpoint::OnPlayerEnter.Add(this, &ReplayRecorder::Checkpoint_OnPlayerEnter);
  // Made while the first scene's load is being announced (--level starts in the level).
  if (GameManager::Instance()) Scene_OnLoaded(SceneManager::GetActiveScene(), 0);
}

void ReplayRecorder::OnDestroy() {
  Detach();
  Checkpoint::OnPlayerEnter.Remove(this, &ReplayRecorder::Checkpoint_OnPlayerEnter);
  if (Runtime::Exists()) Runtime::Get().sceneLoaded.Remove(this, &ReplayRecorder::Scene_OnLoaded);
  // Cleared only if it still points here, so a recorder that woke later stays the current one.
  if (g_current == this) g_current = nullptr;
}

// Unbinds from the scene's ball and manager, either of which may already be gone. The run itself
// is left as it is; the next scene load empties it.
void ReplayRecorder::Detach() {
  if (m_ball) m_ball->OnStepInput.Remove(this, &ReplayRecorder::Ball_OnStepInput);
  if (m_manager) {
    m_manager->OnRestart.Remove(this, &ReplayRecorder::GameManager_OnRestart);
    m_manager->OnLevelChange.Remove(this, &ReplayRecorder::GameManager_OnLevelChange);
    m_manager->OnGameStateChange.Remove(this, &ReplayRecorder::GameManager_OnGameStateChange);
  }
  m_ball = nullptr;
  m_manager = nullptr;
  m_recording = false;
}

void ReplayRecorder::Scene_OnLoaded(Scene scene, int mode) {
  // A load with another mode leaves the recording in progress untouched.
  if (mode != 0) return;
  Detach();
  GameManager* gm = GameManager::Instance();
  Ball* ball = gm ? dynamic_cast<Ball*>(gm->ball.get()) : nullptr;
  if (!gm || !ball || !gm->currentCheckpoint) return;
  if (ReplayPlayer::Current()) return;  // a run being watched is not a new run
  m_ball = ball;
  m_manager = gm;
  ball->OnStepInput.Add(this, &ReplayRecorder::Ball_OnStepInput);
  gm->OnRestart.Add(this, &ReplayRecorder::GameManager_OnRestart);
  gm->OnLevelChange.Add(this, &ReplayRecorder::GameManager_OnLevelChange);
  gm->OnGameStateChange.Add(this, &ReplayRecorder::GameManager_OnGameStateChange);
  m_recording = true;
  m_run = Replay{};
  m_run.scene = scene.name();
  m_run.startLevel = LevelOf(gm->currentCheckpoint.get());
  m_run.contentHash = Replay::ContentHash(scene.name());
  m_run.seed = Random::seed();  // the level has just seeded its draws with it
  m_run.fixedStep = Runtime::Get().time().fixedDeltaTime;
  m_run.startClock = gm->timeLeft();
  // Emptied together with the run's inputs: both lists gain one entry per step, so the same index
  // means the same step in each.
  m_positions.clear();
  m_level = m_run.startLevel;
  m_levelStart = -1;
  if (gm->state() == GameState::Running) BeginLevel(m_level);  // no countdown (editor)
}

void ReplayRecorder::Ball_OnStepInput(const Ball::StepInput& in) {
  if (!m_recording || !m_ball) return;
  m_run.input.push_back(Replay::Step{in.move.x, in.move.z, in.jumps});
  m_positions.push_back(m_ball->transform()->position());
}

// Opens the timing of a level: the step and clock noted here are what its gate later subtracts
// from and where its ghost starts.
void ReplayRecorder::BeginLevel(const std::string& level) {
  m_level = level;
  m_levelStart = m_ball ? m_ball->stepCount() : 0;
  m_levelStartClock = m_manager ? m_manager->timeLeft() : 0.f;
}

void ReplayRecorder::GameManager_OnGameStateChange(GameState state) {
  // Only an unopened level starts here. Coming back to Running in the middle of a level keeps the
  // first start, so its time is not cut short.
  if (state == GameState::Running && m_levelStart < 0) BeginLevel(m_level);
}

void ReplayRecorder::GameManager_OnLevelChange(Checkpoint* checkpoint) { BeginLevel(LevelOf(checkpoint)); }

void ReplayRecorder::GameManager_OnRestart() {
  if (!m_recording || !m_manager || !m_ball) return;
  // Playback presses Retry between two steps, as the player's keys and buttons do; a
  // retry from inside a step (or before the first) would not play back the same.
  if (Time::inFixedTimeStep() || m_ball->stepCount() < 1) {
    Log::Info("Replay: a retry inside a physics step or before the first cannot be played back: this scene's recording ends");
    m_recording = false;
    return;
  }
  // Inputs and positions from before the retry are kept, since playback has to pass through them
  // and the step numbers must go on matching the lists.
  m_run.retries.push_back(Replay::Retry{m_ball->stepCount(), m_manager->timeLeft()});
  m_levelStart = -1;  // the level begins again when the retry's countdown ends
}

void ReplayRecorder::Checkpoint_OnPlayerEnter(Checkpoint* checkpoint) {
  if (!m_recording || !m_manager || !m_ball || !checkpoint || checkpoint != m_manager->currentCheckpoint.get()) return;
  Replay::Gate gate{LevelOf(checkpoint), m_ball->stepCount(), m_manager->timeLeft()};
  if (gate.level.empty()) return;
  // Noted even when the level was not timed, because playback checks the gates of the whole scene;
  // only the saving below is skipped.
  m_run.gates.push_back(gate);
  if (m_levelStart < 0 || gate.level != m_level) return;  // a gate before its level began
  // Works on a copy, so the scene's run goes on to later levels. The copy holds the inputs since
  // the scene began, not just this level's. The clock counts down: begun at 60 and reaching the
  // gate at 42.5, the level spent 17.5.
  Replay run = m_run;
  run.level = gate.level;
  run.spent = m_levelStartClock - gate.clock;
  run.ghostFrom = m_levelStart;
  // Point k of the ghost is the position at step ghostFrom + k * ghostEvery. With a start of 100,
  // a spacing of 5 and 112 positions, steps 100, 105 and 110 are taken.
  for (long long s = m_levelStart; s < static_cast<long long>(m_positions.size()); s += run.ghostEvery)
    run.ghost.push_back(m_positions[static_cast<size_t>(s)]);
  Keep(run);
}

void ReplayRecorder::Keep(const Replay& run) {
  const std::string path = Replay::PathFor(run.level);
  Replay best;
  std::string why;
  // A tie keeps the stored run. A stored run with another content hash loses whatever its time, as
  // it was made on different level content.
  if (Replay::Load(path, best, why) && best.contentHash == run.contentHash && best.spent <= run.spent) return;
  std::string error;
  if (!run.Save(path, error)) {
    Log::Error("Replay: " + error);
    return;
  }
  ++m_saved;
  Log::Info("Replay: best run of " + run.level + " (" + std::to_string(run.spent) + " s) kept in " + path);
}

// Reflection of this file's types; the folder's list calls it.
void RegisterReplayRecorderTypes() { Register<ReplayRecorder>("ReplayRecorder", "Component"); }

}  // namespace game
