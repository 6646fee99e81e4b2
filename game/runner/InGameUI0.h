#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/runner/FlipBook.h"

namespace game {

class GameController;
class PlayerController;

// The runner's in-level HUD: 3D buttons picked by a ray from the orthographic camera
// (pause, resume, home, retry, jump, sword, shuriken, kunai), the coin count, the pause
// panel and the score board at the end of a run.
class InGameUI0 : public engine::Component {
  TILTRUN_COMPONENT(InGameUI0)
 public:
  engine::Handle<engine::Camera> mainCam;
  std::string hitObjName;
  int coins = 0;
  int InGameKills = 0;
  float finalCoinsToDispaly = 0;
  engine::Handle<engine::Text> coinsCountText, finalCoinsCountTxt, totalCoinsTxt;
  engine::Handle<engine::GameObject> ResumeMenu, pauseBtn, scoreBoardMenu, InScoreBoardMenu;
  engine::Handle<engine::GameObject> kunaiBtn, shurikenBtn, swordBtn, jumpBtn, health;
  engine::Handle<engine::GameObject> inGameCoinsDisplay, inGameKunaiDisplay, inGameShurikenDisplay, inGameKillsTxtDisplay;
  engine::Handle<engine::MeshRenderer> resumeBtnRender, homeBtnRender, retryBtnRender, JumpBtnRender, kunaiBtnRender,
      shurikenBtnRender, swordBtnRender;
  TextureList resumeBtnTexture, homeBtnTexture, retryBtnTexture, JumpBtnTexture, kunaiBtnTexture, shurikenBtnTexture,
      swordBtnTexture;
  engine::Handle<PlayerController> playerControllerChild;
  engine::Handle<GameController> gameControllerChild;
  bool isJump = false, isKunaiAttack = false, isShurikenAttack = false, isSwordAttack = false;
  engine::Handle<engine::Transform> lowerAnchor, upperAnchor;
  // Counts of weapons in hand and kills, shown beside their buttons (optional).
  engine::Handle<engine::Text> kunaiCountText, shurikenCountText, killsText;

  static InGameUI0* staticInstance() { return s_instance.get(); }
  static inline engine::Event<> showAD;

  // Camera size and anchor offset for a screen of this aspect ratio (width / height).
  struct CameraFit {
    float size, offset;
  };
  static CameraFit FitForAspect(float aspect);

  void Pause();
  void Resume();
  void GameEnd();
  void finalCaliculation();
  bool paused() const;
  // Coins of this run into the stored total, once per run (at its end or on leaving it).
  void BankCoins();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void SetPlayControls(bool on);
  void Pressed(const std::string& name);
  void Released(const std::string& name);
  void Leave(const char* scene);
  engine::Routine ShowAdLater();
  bool m_banked = false;
  static inline engine::Handle<InGameUI0> s_instance;
};

}  // namespace game
