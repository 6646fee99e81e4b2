/*
 * Plays a recorded run back in the real level and checks that it unfolds exactly as recorded.
 * Watch loads and vets the run, Create sets up the player object and the conditions of the
 * recording, and Scene_OnLoaded then hooks into the level's ball and manager. From there the
 * recorded input drives the ball while the gate, retry and game state handlers compare steps and
 * clocks. End settles the outcome once, and the next scene load puts the player's preferences
 * back, unless the program is to quit instead.
 */
#include "game/player/ReplayPlayer.h"

#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Platform.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/data/TypeInfo.h"
#include "game/core/Checkpoint.h"
#include "game/core/Database.h"
#include "game/core/GameManager.h"
#include "game/core/NewLevelConfig.h"
#include "game/core/SceneNames.h"
#include "game/player/Ball.h"

namespace game {

using namespace engine;

namespace {
// Set in Awake and cleared in OnDestroy; Watch refuses to start a second playback while it is set.
ReplayPlayer* g_current = nullptr;

// Gives null when there is no database, no level has the name, or the lookup throws; OutOfDate
// reports that as a level no longer in the game.
NewLevelConfig* LevelNamed(const std::string& name) {
  try {
    if (Database* db = Database::instance())
      for (NewLevelConfig* c : db->LevelConfigs)
        if (c && c->levelName() == name) return c;
  } catch (const std::exception&) {
  }
  return nullptr;
}

// Exact on purpose: playback has to repeat the recording to the last bit, so no tolerance is
// allowed. Unlike ==, this tells 0 from -0.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Nine significant digits tell any two different floats apart, so a mismatch found by SameBits is
// visible in the message: 0.1f prints as 0.100000001 s.
std::string Clock(float c) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g s", static_cast<double>(c));
  return buf;
}
}  // namespace

ReplayPlayer* ReplayPlayer::Current() { return g_current; }

// An empty result means the run can be played; otherwise it is the reason, worded to go into a log
// line.
std::string ReplayPlayer::OutOfDate(const Replay& run) {
  if (!LevelNamed(run.startLevel)) return "the level " + run.startLevel + " is no longer in the game";
  if (run.contentHash != Replay::ContentHash(run.scene)) return "the level has changed since it was recorded";
  return "";
}

// Does not load the scene: the caller does that afterwards, and the object survives the load. The
// preferences are copied and the saver switched off before the level can store anything, so
// results made by the playback can be undone.
ReplayPlayer* ReplayPlayer::Create(const Replay& run, const std::string& file) {
  GameObject* go = GameObject::Create("ReplayPlayer");
  DontDestroyOnLoad(go);
  ReplayPlayer* p = go->AddComponent<ReplayPlayer>();
  p->replay = run;
  p->file = file;
  for (const auto& [key, entry] : PlayerPrefs::entries()) p->m_savedPrefs[key] = entry;
  PrefsSaver& saver = Runtime::Get().services().Add<PrefsSaver>();
  p->m_saverWasOn = saver.enabled;
  saver.enabled = false;
  Random::InitState(run.seed);  // the level seeds its draws with it when it starts
  Runtime::Get().time().fixedDeltaTime = run.fixedStep;
  GameManager::setCurrentLevelConfig(LevelNamed(run.startLevel));
  return p;
}

// True means that the playback was set up and its scene requested, not that the run matched; that
// is known only when End is called.
bool ReplayPlayer::Watch(const std::string& level) {
  if (g_current) return false;
  Replay run;
  std::string error;
  const std::string path = Replay::PathFor(level);
  if (!Replay::Load(path, run, error)) {
    Log::Warning("Replay: no best run of " + level + " to watch (" + error + ")");
    return false;
  }
  const std::string stale = OutOfDate(run);
  if (!stale.empty()) {
    Log::Warning("Replay: the best run of " + level + " is out of date: " + stale);
    return false;
  }
  Create(run, path);
  SceneManager::LoadScene(run.scene);
  return true;
}

// Undoes what the playback stored, at most once. The order matters: preferences first, then the
// level results that are read from them, and the saver last, so that it does not come back on
// while the playback's values are still in place.
void ReplayPlayer::RestoreProgress() {
  if (m_restored) return;
  m_restored = true;
  // Clearing first also removes keys that the playback added and the saved copy does not have.
  PlayerPrefs::DeleteAll();
  for (const auto& [key, e] : m_savedPrefs) {
    if (e.kind == PlayerPrefs::Kind::Float)
      PlayerPrefs::SetFloat(key, e.value.get<float>());
    else if (e.kind == PlayerPrefs::Kind::Int)
      PlayerPrefs::SetInt(key, e.value.get<int>());
    else
      PlayerPrefs::SetString(key, e.value.get<std::string>());
  }
  try {
    if (Database* db = Database::instance())
      for (NewLevelConfig* c : db->LevelConfigs)
        if (c) c->Load();  // the results in memory follow the store again
  } catch (const std::exception&) {
  }
  if (Runtime::Exists()) Runtime::Get().services().Add<PrefsSaver>().enabled = m_saverWasOn;
  // The run's final save may already have written what the playback's gates stored (best
  // times among them): put the player's own file back as it was.
  if (m_saverWasOn) PlayerPrefs::Save();
}

void ReplayPlayer::Awake() {
  g_current = this;
  Runtime::Get().sceneLoaded.Add(this, &ReplayPlayer::Scene_OnLoaded);
  Runtime::Get().fixedStepEnded.Add(this, &ReplayPlayer::Runtime_OnFixedStepEnded);
  Checkpoint::OnPlayerEnter.Add(this, &ReplayPlayer::Checkpoint_OnPlayerEnter);
}

// The runtime may already be gone at shutdown, hence the test. The ball may outlive this object,
// so its override must be cleared: it points into this object's replay.
void ReplayPlayer::OnDestroy() {
  Checkpoint::OnPlayerEnter.Remove(this, &ReplayPlayer::Checkpoint_OnPlayerEnter);
  if (Runtime::Exists()) {
    Runtime::Get().sceneLoaded.Remove(this, &ReplayPlayer::Scene_OnLoaded);
    Runtime::Get().fixedStepEnded.Remove(this, &ReplayPlayer::Runtime_OnFixedStepEnded);
  }
  if (m_manager) {
    m_manager->OnGameStateChange.Remove(this, &ReplayPlayer::GameManager_OnGameStateChange);
    m_manager->OnRestart.Remove(this, &ReplayPlayer::GameManager_OnRestart);
  }
  if (m_ball) m_ball->stepInputOverride = nullptr;
  if (g_current == this) g_current = nullptr;
}

// Counts the ball's steps, not real time, so fast forward does not distort it: 500 steps of 0.02 s
// give 10 s.
double ReplayPlayer::playedSeconds() const {
  return m_ball ? static_cast<double>(m_ball->stepCount()) * replay.fixedStep : 0.0;
}

// Called for every scene load, so it acts by phase: before the start it waits for the recorded
// scene, and after the start a further load with mode 0 means the level was left.
void ReplayPlayer::Scene_OnLoaded(Scene scene, int mode) {
  if (mode != 0) return;
  if (m_started) {
    // Back in the map (or elsewhere) after the run: the watcher's part is over.
    if (m_outcome == Outcome::Playing) End(Outcome::Diverged, "the level was left before the last recorded gate");
    if (!quitWhenDone) {
      RestoreProgress();  // before the map's nodes read it on their first frame
      Destroy(gameObject());
    }
    return;
  }
  if (scene.name() != replay.scene) return;
  GameManager* gm = GameManager::Instance();
  Ball* ball = gm ? dynamic_cast<Ball*>(gm->ball.get()) : nullptr;
  if (!gm || !ball) {
    End(Outcome::Diverged, "the scene " + scene.name() + " has no level manager and ball");
    return;
  }
  m_started = true;
  m_manager = gm;
  m_ball = ball;
  // The level's starting time comes from the stored progress of the level before it:
  // the run is played from the clock it started with.
  if (!SameBits(gm->timeLeft(), replay.startClock)) gm->setTimeLeft(replay.startClock);
  // The lambda holds a pointer into this component's replay, not a copy, so the input must stay
  // unchanged while it is installed. Steps outside the recording get zero input.
  const std::vector<Replay::Step>* input = &replay.input;
  ball->stepInputOverride = [input](long long step) {
    if (step < 0 || step >= static_cast<long long>(input->size())) return Vec3(0.f);
    const Replay::Step& s = (*input)[static_cast<size_t>(step)];
    return Vec3(s.x, 0.f, s.z);
  };
  gm->OnGameStateChange.Add(this, &ReplayPlayer::GameManager_OnGameStateChange);
  gm->OnRestart.Add(this, &ReplayPlayer::GameManager_OnRestart);
  // The recorded run is the only input: no scheme may jump (or show its controls) meanwhile.
  if (GameObject* controls = Find("HUD/Controls")) controls->SetActive(false);
  *m_feed = StartCoroutine(Feed());
}

// Runs between fixed steps until the run ends or the ball is gone. The ball's step count is used
// as the index of the step about to run, so the jumps stored there are made just before it.
Routine ReplayPlayer::Feed() {
  for (;;) {
    co_await EndOfFixedStep();
    Ball* ball = m_ball.get();
    if (!ball || m_outcome != Outcome::Playing) co_return;
    const long long next = ball->stepCount();
    // Jumps come between two steps, where the controls make them.
    if (next < static_cast<long long>(replay.input.size()))
      for (int i = 0; i < replay.input[static_cast<size_t>(next)].jumps; ++i) ball->Jump();
    // Catches a run that goes past its last gate without touching it: with that gate at step 900,
    // a count of 901 while still playing ends it. While playing, m_nextGate is the first gate not
    // yet matched, which the message names.
    if (next > replay.gates.back().step) {
      End(Outcome::Diverged, "the gate of " + replay.gates[m_nextGate].level + " was not reached by step " +
                                 std::to_string(replay.gates[m_nextGate].step));
      co_return;
    }
  }
}

// Hurries through the levels that come before the recorded one and returns to normal speed once
// the current checkpoint belongs to it.
void ReplayPlayer::LateUpdate() {
  if (!m_started || m_outcome != Outcome::Playing || !m_manager || !m_manager->currentCheckpoint) return;
  const NewLevelConfig* level = m_manager->currentCheckpoint->levelConfig;
  const bool before = level && level->levelName() != replay.level;
  // The level flow sets the scale back to 1 at every gate; this holds it for the next frame.
  Time::setTimeScale(before ? fastForward : 1.f);
}

void ReplayPlayer::OnGUI() {
  if (quitWhenDone || !m_started || m_outcome != Outcome::Playing) return;
  const float w = static_cast<float>(Platform::screenWidth()), h = static_cast<float>(Platform::screenHeight());
  GuiStyle style;
  // A 1080 pixel short side gives 43.2; a 480 pixel one would give 19.2 and is raised to 22.
  style.fontSize = std::max(22.f, std::min(w, h) * 0.04f);
  style.alignment = TextAnchor::MiddleCenter;
  style.shadow = true;
  // Reads back the scale set in LateUpdate, so with a fastForward of 1 or less the caption stays
  // on the plain wording.
  const bool before = Time::timeScale() > 1.f;
  GuiLabel::Draw(UiRect(0, h - style.fontSize * 2.6f, w, style.fontSize * 1.6f),
                 before ? "Best run of " + replay.level + " \u00b7 on the way there at " + std::to_string(static_cast<int>(fastForward)) + "x"
                        : "Watching the best run of " + replay.level,
                 style);
}

// Separates the playback's own retry, made while m_pressing is set, from one that comes from
// elsewhere, which the recording cannot account for.
void ReplayPlayer::GameManager_OnRestart() {
  if (m_pressing) {
    m_pressed = true;
    return;
  }
  End(Outcome::Diverged, "a retry the recording does not hold, at step " + std::to_string(m_ball ? m_ball->stepCount() : 0));
}

// Presses the next recorded retry at the step where it was recorded. An earlier step waits and a
// later one has missed it; at the right step the clock must also match before Retry is called.
void ReplayPlayer::Runtime_OnFixedStepEnded() {
  if (!m_started || m_outcome != Outcome::Playing || !m_ball || !m_manager || m_nextRetry >= replay.retries.size()) return;
  const Replay::Retry& want = replay.retries[m_nextRetry];
  const long long step = m_ball->stepCount();
  if (step < want.step) return;
  const std::string recorded = "; recorded: at step " + std::to_string(want.step) + " with " + Clock(want.clock);
  if (step > want.step) {
    End(Outcome::Diverged, "the retry was not pressed by step " + std::to_string(step) + recorded);
    return;
  }
  if (!SameBits(m_manager->timeLeft(), want.clock)) {
    End(Outcome::Diverged, "the retry at step " + std::to_string(step) + " found " + Clock(m_manager->timeLeft()) + recorded);
    return;
  }
  ++m_nextRetry;
  // Retry is expected to raise OnRestart before it returns, and the handler then sets m_pressed.
  // If it stays false, the manager did not restart.
  m_pressing = true;
  m_pressed = false;
  m_manager->Retry();
  m_pressing = false;
  if (!m_pressed) End(Outcome::Diverged, "the level was already restarting at the retry of step " + std::to_string(step));
}

// A game over ends the playback only when no recorded retry remains; otherwise
// Runtime_OnFixedStepEnded goes on to press that retry.
void ReplayPlayer::GameManager_OnGameStateChange(GameState state) {
  if (state != GameState::Gameover || m_outcome != Outcome::Playing) return;
  // The player retried after this in the recording: the retry must find the same clock.
  if (m_nextRetry < replay.retries.size()) return;
  const long long step = m_ball ? m_ball->stepCount() : 0;
  End(Outcome::Diverged, std::string(m_manager && m_manager->timeLeft() <= 0 ? "the clock ran out" : "the ball was killed") +
                             " at step " + std::to_string(step));
}

// Only the manager's current checkpoint counts, so touching another one does not disturb the
// comparison.
void ReplayPlayer::Checkpoint_OnPlayerEnter(Checkpoint* checkpoint) {
  if (m_outcome != Outcome::Playing || !m_manager || !m_ball || !checkpoint) return;
  if (checkpoint != m_manager->currentCheckpoint.get() || !checkpoint->levelConfig) return;
  Gate got{checkpoint->levelConfig->levelName(), m_manager->timeLeft()};
  const long long step = m_ball->stepCount();
  // Kept before the comparison, so the list also holds the gate at which a run diverged.
  m_gates.push_back(got);
  if (m_nextGate >= replay.gates.size()) return;
  const Replay::Gate& want = replay.gates[m_nextGate];
  // Level, step and clock must all agree; one step early or late is a divergence even at the right
  // gate.
  if (got.level != want.level || step != want.step || !SameBits(got.clock, want.clock)) {
    End(Outcome::Diverged, "the gate of " + got.level + " came at step " + std::to_string(step) + " with " + Clock(got.clock) +
                               "; recorded: " + want.level + " at step " + std::to_string(want.step) + " with " + Clock(want.clock));
    return;
  }
  if (++m_nextGate == replay.gates.size()) End(Outcome::Matched, "");
}

// The first outcome stands, so later calls from other handlers change nothing. Input and time
// scale are released before leaving. For a started run without quitWhenDone, loading the menu
// brings control back to Scene_OnLoaded, which restores the progress and destroys this object.
void ReplayPlayer::End(Outcome outcome, const std::string& why) {
  if (m_outcome != Outcome::Playing) return;
  m_outcome = outcome;
  m_why = why;
  if (m_ball) m_ball->stepInputOverride = nullptr;
  Time::setTimeScale(1.f);
  if (outcome == Outcome::Matched)
    Log::Info("Replay: " + file + " played back to its last gate, every gate at its step and clock");
  else
    Log::Warning("Replay: " + file + " diverged: " + why);
  if (quitWhenDone)
    Runtime::Get().quitRequested = true;
  else if (m_started)
    SceneManager::LoadScene(SceneNames::kMenu);
}

// Reflection of this file's types; the folder's list calls it.
void RegisterReplayPlayerTypes() {
  Register<ReplayPlayer>("ReplayPlayer", "Component")
      .Field("quitWhenDone", &ReplayPlayer::quitWhenDone)
      .Field("fastForward", &ReplayPlayer::fastForward);
}

}  // namespace game
