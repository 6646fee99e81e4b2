#include "game/core/GameManager.h"

#include "engine/async/Tween.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Platform.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SceneLook.h"
#include "game/core/Checkpoint.h"
#include "game/core/Countdown.h"
#include "game/core/Door.h"
#include "game/core/LookFade.h"
#include "game/core/NewLevelConfig.h"
#include "game/core/SceneMaster.h"
#include "game/core/SceneNames.h"
#include "game/core/BonusTime.h"
#include "game/core/SceneTransition.h"
#include "game/core/RunRecords.h"
#include "game/util/CollectionExtension.h"

namespace game {

using namespace engine;


namespace {
Handle<NewLevelConfig> g_currentLevelConfig;
}

NewLevelConfig* GameManager::currentLevelConfig() { return g_currentLevelConfig.get(); }
void GameManager::setCurrentLevelConfig(NewLevelConfig* config) { g_currentLevelConfig = config; }

// ---------------------------------------------------------------- state and clock

void GameManager::setTimeLeft(float value) {
  m_timeLeft = value;
  Publish("timeLeft", value);
}

void GameManager::setState(GameState value) {
  if (value == m_State) return;
  m_State = value;
  Publish("state", EnumName(value));
  Publish("inPlayMode", inPlayMode());
  Publish("canRestart", canRestart());
  OnGameStateChange(value);
}

// The clock runs down one fixed step at a time, after the step's physics, so the time at
// a gate is the same whatever the frame rate.
Routine GameManager::ClockSteps() {
  for (;;) {
    co_await EndOfFixedStep();
    ClockStep();
  }
}

void GameManager::ClockStep() {
  if (m_State != GameState::Running) return;
  setTimeLeft(m_timeLeft - Time::deltaTime());
  if (m_timeLeft <= 0) {
    GameOver();
    m_clockRanOut = true;
  }
}

// The threshold notifications only change looks: they stay once a frame, on the clock as
// the frame's steps left it.
void GameManager::Update() {
  if (m_State != GameState::Running && !m_clockRanOut) return;
  m_clockRanOut = false;
  // The notifications compare the clock after the subtraction, also in the frame that ended the run.
  if (m_timeLeft <= 30) sempoder.Invoke();
  if (m_timeLeft >= 31) compoder.Invoke();
  if (m_timeLeft <= 15) semtempo.Invoke();
  if (m_timeLeft >= 15) comtempo.Invoke();
}

void GameManager::Initialize() { setState(GameState::Running); }

void GameManager::GameOver() {
  setState(GameState::Gameover);
  m_bolacai.Invoke();
}

void GameManager::TogglePause(bool newState) { Time::setTimeScale(newState ? 1.f : 0.f); }

void GameManager::AddExtraTime(float amount) {
  GameManager* gm = Instance();
  if (!gm) return;
  gm->setTimeLeft(gm->m_timeLeft + amount);
  gm->OnGetExtraTime(amount);
}

// ---------------------------------------------------------------- level flow

void GameManager::Awake() {
  SceneSingleton<GameManager>::Awake();
  StartCoroutine(ClockSteps());  // before any wait is made: the clock steps ahead of the waits
  // Every level run draws the same gameplay numbers (door delays) from the run's seed, so a
  // recorded run plays again the same way.
  Random::InitState(Random::seed());
  Checkpoint::OnPlayerEnter.Add(this, &GameManager::Checkpoint_OnPlayerEnter);
  Checkpoint::OnPlayerExit.Add(this, &GameManager::Checkpoint_OnPlayerExit);
  m_attached = true;

  checkpoints.clear();
  if (SceneMaster* master = SceneMaster::Instance()) checkpoints = master->Checkpoints;
  if (!currentLevelConfig() && !checkpoints.empty() && checkpoints.front()) setCurrentLevelConfig(checkpoints.front()->levelConfig);
  currentCheckpoint = nullptr;
  for (auto& c : checkpoints)
    if (c && c->levelConfig == currentLevelConfig()) {
      currentCheckpoint = c;
      break;
    }
  if (!currentCheckpoint && !checkpoints.empty()) currentCheckpoint = checkpoints.front();
  if (!currentCheckpoint) {
    // Nothing would ever start: say so rather than show a level that never counts down.
    Log::Warning("GameManager: the level has no checkpoints (SceneMaster.Checkpoints is empty or missing), so it cannot start; "
                 "list the level's checkpoints, first to last, in its SceneMaster",
                 this);
    return;
  }
  SetupReferences();
  PreInitialize();
}

void GameManager::OnDestroy() {
  if (m_attached) {
    Checkpoint::OnPlayerEnter.Remove(this, &GameManager::Checkpoint_OnPlayerEnter);
    Checkpoint::OnPlayerExit.Remove(this, &GameManager::Checkpoint_OnPlayerExit);
    m_attached = false;
  }
}

void GameManager::SetupReferences() {
  std::vector<Checkpoint*> others;
  for (auto& c : checkpoints)
    if (c && c.get() != currentCheckpoint.get()) others.push_back(c.get());
  CollectionExtension::Each(others, [](Checkpoint* c) { c->Deactivate(); });
  currentCheckpoint->Activate();

  if (!ball) {
    if (PlayerBall* found = FindFirstObjectOfType<PlayerBall>()) {
      ball = found;
    } else if (m_BallTemplate) {
      ball = engine::Instantiate(m_BallTemplate.get());
    }
  }
  if (!ball) {
    Log::Error("A fase não tem bola nem modelo de bola", this);
    return;
  }
  // The level finds the ball by its component, but gates, volumes and cameras by its tag.
  if (!ball->gameObject()->CompareTag("Player"))
    Log::Warning("GameManager: the ball (object \"" + ball->gameObject()->name + "\") is not tagged \"Player\": gates, kill volumes "
                 "and the camera will not see it; give it the tag \"Player\"",
                 this);
  if (ball->gameObject()->GetComponents<Rigidbody>().size() > 1)
    Log::Warning("GameManager: the ball (object \"" + ball->gameObject()->name + "\") has more than one Rigidbody: only the first "
                 "is driven; remove the others",
                 this);
  ball->transform()->SetParent(nullptr, true);
  if (currentCheckpoint->respawn) ball->transform()->setPosition(currentCheckpoint->respawn->position());
  ball->onGetKilled.Add(this, &GameManager::GameOver);
}

void GameManager::PreInitialize() {
  setState(GameState::Initializing);
  m_clockTween->Stop();  // the clock is set exactly, whatever the rewind tween reached
  NewLevelConfig* config = currentLevelConfig();
  setTimeLeft(config ? config->bonusTime() : 0.f);
  const int generation = ++m_countdownGeneration;
  if (Platform::isEditor() && skipCountdown) {
    setState(GameState::Running);
    return;
  }
  Handle<GameManager> self(this);
  Countdown::Count(3)
      .Then([self, generation] {
        // A retry during the count started a newer one; this one must not start the clock.
        if (self && self->m_countdownGeneration == generation && self->m_State == GameState::Initializing)
          self->setState(GameState::Running);
      })
      .Done();
}

void GameManager::Save() {
  if (NewLevelConfig* config = currentLevelConfig()) config->Save(m_timeLeft, true);
}

void GameManager::Checkpoint_OnPlayerEnter(Checkpoint* checkpoint) {
  Save();
  Checkpoint* next = checkpoint->nextCheckpoint.get();
  if (!next) {
    if (checkpoints.empty() || checkpoints.back().get() != checkpoint) {
      Log::Error("O checkpoint atual não tem uma referencia para o proximo checkpoint", checkpoint);
      return;
    }
    Log::Info("Ultimo checkpoint", checkpoint);
    RunRecords::MarkChainFinished();  // the menu shows the run's summary once
    SceneTransition::LoadScene(0);
    return;
  }
  if (!next->levelConfig) {
    Log::Error("O proximo checkpoint não tem nenhum LevelConfig nele", next);
    return;
  }
  const LookFade behind = LookFade::Current();
  next->Activate();
  // The segment ahead's look fades in (after a retry that segment is still active, so
  // enabling it would show nothing new).
  if (next->targetObject)
    if (SceneLook* look = next->targetObject->GetComponentInParent<SceneLook>(true)) {
      const LookFade ahead = LookFade::Of(*look);
      m_lookTween->Stop();
      LookFade::Apply(behind, ahead, 0.f);
      *m_lookTween = Tween::ValueTo(0.f, 1.f, LookFade::kSeconds, [behind, ahead](float t) { LookFade::Apply(behind, ahead, t); }, this)
                         .SetEase(Ease::InOutSine);
    }
  Time::setTimeScale(1);
  if (!checkpoint->door) {
    Log::Error("Esse checkpoint não tem uma porta para abrir", checkpoint);
    return;
  }
  Handle<Door> door = checkpoint->door;
  Handle<GameManager> self(this);
  const int generation = m_restartGeneration;
  WaitFor(0.5f, 1.5f).Then([self, door, generation] {
    // A retry in the wait closed this door for the segment played again: keep it shut.
    if (self && self->m_restartGeneration == generation && door) door->Open();
  }).Done();
}

void GameManager::Checkpoint_OnPlayerExit(Checkpoint* checkpoint) {
  if (m_State == GameState::Restarting) return;
  if (!currentCheckpoint) return;
  Checkpoint* next = currentCheckpoint->nextCheckpoint.get();
  if (!next) return;  // past the last gate the level has already been left
  currentCheckpoint->Deactivate();
  currentCheckpoint = next;
  next->Activate();
  setCurrentLevelConfig(next->levelConfig);
  setState(GameState::Running);
  OnLevelChange(next);
}

bool GameManager::BeginRewind() {
  if (m_State == GameState::Restarting) return false;
  Time::setTimeScale(1);
  ++m_restartGeneration;
  setState(GameState::Restarting);
  // The gate already showed the next segment's look; the segment played again is this one.
  m_lookTween->Stop();
  if (currentCheckpoint && currentCheckpoint->targetObject)
    if (SceneLook* look = currentCheckpoint->targetObject->GetComponentInParent<SceneLook>(true)) look->Apply();
  // Only one count may drive the overlay; the old one's promise never settles.
  Countdown::Cancel();
  NewLevelConfig* config = currentLevelConfig();
  const float target = config ? config->bonusTime() : 0.f;
  Handle<GameManager> self(this);
  m_clockTween->Stop();
  // The clock runs back on real time: only the look of it. Nothing reads the clock before
  // PreInitialize sets it exactly, at a step, so a retry still plays back the same.
  *m_clockTween = Tween::ValueTo(m_timeLeft, target, 0.6f, [self](float v) {
                   if (self) self->setTimeLeft(v);
                 }, this)
                     .SetEase(Ease::InCirc)
                     .SetDelay(0.25f)
                     .SetUnscaled();
  if (ball && ball->m_Rigidbody()) {
    ball->m_Rigidbody()->setVelocity(Vec3(0.f));
    ball->m_Rigidbody()->setAngularVelocity(Vec3(0.f));
  }
  std::vector<Handle<BonusTime>> bonuses;
  for (BonusTime* b : FindObjectsOfType<BonusTime>()) bonuses.emplace_back(b);
  Handle<PlayerBall> theBall = ball;
  // The glides run on the fixed steps and the wait is tested after each step, so the
  // count starts at the same step whatever the frame rate.
  WaitUntil([bonuses, theBall] {
    for (auto& b : bonuses)
      if (b && b->isActiveAndEnabled() && !b->ready()) return false;
    return !theBall || theBall->ready();
  }).Then([self] {
    if (self) self->PreInitialize();
  }).Done();
  OnRestart();
  return true;
}

void GameManager::Retry() { BeginRewind(); }

void GameManager::QuitToMainMenu() {
  Time::setTimeScale(1);
  if (!BeginRewind()) return;
  SceneManager::LoadSceneAsync(SceneNames::kMenu);
}

// Reflection of this file's types; the folder's list calls it.
void RegisterGameManagerTypes() {
  RegisterEnum<GameState>(
      "GameState", {{"Initializing", 0}, {"Running", 1}, {"InCheckpoint", 2}, {"Restarting", 3}, {"Gameover", 4}});
  Register<GameManager>("GameManager", "BaseBehaviour")
                        .Field("sempoder", &GameManager::sempoder)
                        .Field("compoder", &GameManager::compoder)
                        .Field("semtempo", &GameManager::semtempo)
                        .Field("comtempo", &GameManager::comtempo)
                        .Field("m_bolacai", &GameManager::m_bolacai)
                        .Field("skipCountdown", &GameManager::skipCountdown,
                               {.label = "Pular contagem regressiva", .tooltip = "Só funciona no editor"})
                        .Field("m_BallTemplate", &GameManager::m_BallTemplate)
                        .Field("ball", &GameManager::ball, {.readOnly = true, .space = 8})
                        .Field("currentCheckpoint", &GameManager::currentCheckpoint, {.readOnly = true})
                        .Field("m_timeLeft", &GameManager::m_timeLeft, {.readOnly = true, .space = 8})
                        .Field("m_State", &GameManager::m_State, {.readOnly = true})
                        .Property("timeLeft", &GameManager::timeLeft, &GameManager::setTimeLeft)
                        .Property("state", &GameManager::state, &GameManager::setState)
                        .Property("inPlayMode", &GameManager::inPlayMode)
                        .Property("canRestart", &GameManager::canRestart)
                        .Property("paused", &GameManager::isPaused, &GameManager::setPaused)
                        .Command("Initialize", &GameManager::Initialize)
                        .Command("GameOver", &GameManager::GameOver)
                        .Command("TogglePause", &GameManager::TogglePause)
                        .Command("AddExtraTime", +[](GameManager&, const Value& v) { GameManager::AddExtraTime(v.is_number() ? v.get<float>() : 0.f); }, true)
                        .Command("Save", &GameManager::Save)
                        .Command("Retry", &GameManager::Retry)
                        .Command("QuitToMainMenu", &GameManager::QuitToMainMenu);
}

}  // namespace game
