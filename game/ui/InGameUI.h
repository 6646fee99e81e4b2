#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/core/GameState.h"
#include "game/core/SceneSingleton.h"

namespace engine {
class Button;
class Image;
class Text;
}

namespace game {

class Checkpoint;
class GameManager;

// The HUD over a level: the extra-time popups and the quit command, plus the pause and
// game-over panels. It passes the level manager's published members on under the same
// names ("timeLeft", "state", "inPlayMode", "canRestart") so the HUD's own views bind
// to it inside the HUD template.
class InGameUI : public SceneSingleton<InGameUI> {
  TILTRUN_COMPONENT(InGameUI)
 public:
  engine::Handle<engine::Text> m_ExtraTimeText;  // popup template, never shown itself
  engine::Handle<GameManager> manager;
  engine::Handle<engine::GameObject> pausePanel;
  engine::Handle<engine::GameObject> gameOverPanel;
  engine::Handle<engine::Text> gameOverReason;  // optional
  // Optional: the game-over choices (focused for keys and pad) and a screen-wide flash
  // shown when the ball falls.
  engine::Handle<engine::Button> gameOverRetry;
  engine::Handle<engine::Button> gameOverQuit;
  // Optional: the pause panel's choice keys and pads start on.
  engine::Handle<engine::Button> pauseFocus;
  engine::Handle<engine::Image> fallFlash;
  // Optional: the banner a gate shows for a moment (the level cleared, the clock it
  // carries on), and its two lines.
  engine::Handle<engine::GameObject> gateBanner;
  engine::Handle<engine::Text> gateBannerTitle;
  engine::Handle<engine::Text> gateBannerDetail;
  engine::Color lostTimeColor{0.90f, 0.36f, 0.36f, 1.f};  // popups of negative grants

  // Passed on from the level manager (defaults while there is none).
  float timeLeft() const;
  std::string state() const;
  bool inPlayMode() const;
  bool canRestart() const;
  bool paused() const;
  // "Level 3": the current level's place in the level list.
  std::string levelTitle() const;

  void QuitToMainMenu();
  void GameManager_OnGetExtraTime(float amount);
  // Pause panel (Escape toggles it too).
  void Pause();
  void Resume();
  void Retry();
  // Wired to the manager's m_bolacai; also shown whenever the run ends, so a level that
  // wires nothing still tells the player. R or Return retries, Escape quits.
  void ShowGameOver();
  void Checkpoint_OnPlayerEnter(Checkpoint* checkpoint);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  GameManager* Manager() const;
  // The popup's caption child ("Caption"), or null.
  static engine::Text* Caption(engine::GameObject* popup);
  void Attach();
  void GameManager_OnGameStateChange(GameState state);
  void GameManager_OnLevelChange(Checkpoint* checkpoint);
  bool m_forwarding = false;
  bool m_listening = false;
  int m_bannerShows = 0;  // a newer banner outlives an older one's fade-out
};

}  // namespace game
