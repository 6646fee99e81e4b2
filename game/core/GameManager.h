#pragma once
#include <vector>

#include "engine/async/Promise.h"
#include "engine/async/Tween.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/data/SceneEvent.h"
#include "game/core/GameState.h"
#include "game/core/PlayerBall.h"
#include "game/core/SceneSingleton.h"

namespace game {

class Checkpoint;
class NewLevelConfig;

// Runs a level scene: the state machine, the level clock and its threshold
// notifications, extra time, pause, and the level flow (start segment, countdown, gates,
// segment changes, Retry, Quit to the menu).
class GameManager : public SceneSingleton<GameManager> {
  TILTRUN_COMPONENT(GameManager)
 public:

  // Scene-wired notifications, raised every frame of Running while their condition holds.
  engine::SceneEvent sempoder;   // timeLeft <= 30
  engine::SceneEvent compoder;   // timeLeft >= 31
  engine::SceneEvent semtempo;   // timeLeft <= 15
  engine::SceneEvent comtempo;   // timeLeft >= 15
  engine::SceneEvent m_bolacai;  // every GameOver()

  bool skipCountdown = true;  // "Pular contagem regressiva": only inside the authoring editor
  engine::Handle<PlayerBall> m_BallTemplate;
  engine::Handle<PlayerBall> ball;
  engine::Handle<Checkpoint> currentCheckpoint;
  bool paused = false;

  engine::Event<GameState> OnGameStateChange;
  engine::Event<float> OnGetExtraTime;
  engine::Event<> OnRestart;
  engine::Event<Checkpoint*> OnLevelChange;

  // The chosen level; outlives scene loads (the menu sets it before loading the level).
  static NewLevelConfig* currentLevelConfig();
  static void setCurrentLevelConfig(NewLevelConfig* config);

  float timeLeft() const { return m_timeLeft; }
  void setTimeLeft(float value);
  GameState state() const { return m_State; }
  void setState(GameState value);
  bool inPlayMode() const { return m_State == GameState::Running || m_State == GameState::InCheckpoint; }
  bool canRestart() const {
    return m_State == GameState::Running || m_State == GameState::InCheckpoint || m_State == GameState::Gameover;
  }
  bool isPaused() const { return paused; }
  void setPaused(bool v) { paused = v; }

  void Initialize();
  void GameOver();
  void TogglePause(bool newState);
  static void AddExtraTime(float amount);

  void Save();
  void Retry();
  void QuitToMainMenu();
  void SetupReferences();
  void PreInitialize();
  void Checkpoint_OnPlayerEnter(Checkpoint* checkpoint);
  void Checkpoint_OnPlayerExit(Checkpoint* checkpoint);

  std::vector<engine::Handle<Checkpoint>> checkpoints;
  float m_timeLeft = 0.f;
  GameState m_State = GameState::Initializing;

 protected:
  void Awake() override;
  void Update() override;
  // One fixed step of the clock (called after every step's physics).
  void ClockStep();
  void OnDestroy() override;

 private:
  bool BeginRewind();
  engine::Routine ClockSteps();
  // Bumped by every new countdown: an older countdown's continuation must not start the
  // clock once a retry has begun.
  int m_countdownGeneration = 0;
  // Bumped by every retry: a door opening still waiting from before it must not fire.
  int m_restartGeneration = 0;
  bool m_attached = false;
  bool m_clockRanOut = false;  // the clock ended the run in this frame's steps
  engine::Transient<engine::Tween> m_clockTween;
  engine::Transient<engine::Tween> m_lookTween;  // a gate's fade to the next segment's look
};

}  // namespace game
