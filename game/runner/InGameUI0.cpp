/*
 * Runs the HUD of a run: it refreshes the counters, turns presses on 3D buttons into requests and
 * menu actions, and closes the run with the score board. Update picks the object under the pointer
 * and hands its name to Pressed or Released. Attacks and jumps are only flagged here;
 * PlayerController polls the flags and clears them when it acts. Pausing works through
 * GameController's TimeScale, which that component copies to the engine clock and the player also
 * checks. Both ways out of a run, GameEnd and Leave, go through BankCoins.
 */
#include "game/runner/InGameUI0.h"

#include <string>

#include "engine/async/Tween.h"
#include "engine/core/Objects.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/TypeInfo.h"
#include "engine/input/Input.h"
#include "engine/ui/Localization.h"
#include "game/runner/GameController.h"
#include "game/runner/PlayerController.h"
#include "game/runner/SoundController.h"
#include "engine/render/MaterialCodec.h"
#include "game/runner/Totalcoins.h"
#include "game/util/Picking.h"

namespace game {

using engine::Input;
using engine::PlayerPrefs;

namespace {
constexpr float kRunScale = 1.5f;  // the runner plays a little faster than real time
void Click() {
  if (auto* s = SoundController::Static()) s->PlayClickSound();
}
void SetActive(const engine::Handle<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}
}  // namespace

// Narrower screens get a larger camera size and anchors moved further out. Both limits are
// inclusive: 5:4 (1.25) gives size 6.5, 4:3 (about 1.33) falls between them and gives 6, and 3:2
// (1.5) gives 5.2.
InGameUI0::CameraFit InGameUI0::FitForAspect(float aspect) {
  if (aspect <= 1.25f) return {6.5f, 1.5f};
  if (aspect >= 1.5f) return {5.2f, 0.3f};
  return {6.f, 1.f};
}

// Known from the start, so a figure whose first frame comes before the HUD's finds it.
void InGameUI0::Awake() { s_instance = this; }

// Looks up the player and the spawner, then fits camera and anchors to the screen. The offset is
// added to the current anchor positions, so running this twice would shift them twice. At
// 1920x1080 the aspect is about 1.78: size 5.2, lower anchor 0.3 down, upper anchor 0.3 up.
void InGameUI0::Start() {
  if (engine::GameObject* p = engine::Find("Player")) playerControllerChild = p->GetComponent<PlayerController>();
  gameControllerChild = GameController::Find();
  s_instance = this;
  const float w = static_cast<float>(engine::Platform::screenWidth());
  const float h = static_cast<float>(engine::Platform::screenHeight());
  // A screen height of 0 would divide by zero, so the aspect falls back to 1, which takes the
  // narrow-screen fit.
  const float aspect = h > 0 ? w / h : 1.f;
  const CameraFit fit = FitForAspect(aspect);
  if (mainCam) mainCam->orthographicSize = fit.size;
  if (lowerAnchor) lowerAnchor->setPosition(lowerAnchor->position() - engine::Vec3(0.f, fit.offset, 0.f));
  if (upperAnchor) upperAnchor->setPosition(upperAnchor->position() + engine::Vec3(0.f, fit.offset, 0.f));
  engine::Log::Info("current screen aspect " + std::to_string(aspect), this);
}

void InGameUI0::OnDestroy() {
  // Another HUD may already have put itself here in Awake; clearing without this test would wipe
  // out the newer one.
  if (s_instance.get() == this) s_instance = nullptr;
}

// Without a GameController the run counts as not paused.
bool InGameUI0::paused() const { return gameControllerChild && gameControllerChild->TimeScale <= 0; }

void InGameUI0::Update() {
  // The best run is stored while coins are still being collected: with 40 stored, the 41st coin
  // writes 41.
  if (PlayerPrefs::GetInt("high", 0) < coins) PlayerPrefs::SetInt("high", coins);
  // A finished run has nothing to pause.
  if (Input::GetKeyDown(engine::KeyCode::Escape) && !(scoreBoardMenu && scoreBoardMenu->activeSelf())) {
    if (gameControllerChild && gameControllerChild->TimeScale > 0)
      Pause();
    else
      Resume();
  }
  // With no player both counts are 0, so both throw buttons show their locked picture.
  PlayerController* player = playerControllerChild.get();
  const int shurikenInHand = player ? player->numberOfShuriken : 0;
  const int kunaiInHand = player ? player->numberOfKunai : 0;
  FlipBook::Show(shurikenBtnRender, shurikenBtnTexture, shurikenInHand <= 0 ? 2 : 0);
  FlipBook::Show(kunaiBtnRender, kunaiBtnTexture, kunaiInHand <= 0 ? 2 : 0);
  if (coinsCountText) coinsCountText->text = std::to_string(coins);
  // The cast cuts the fraction off, so a value of 7.9 on its way up is shown as 7.
  if (finalCoinsCountTxt) finalCoinsCountTxt->text = engine::Localization::Fill("Score : {0}", std::to_string(static_cast<int>(finalCoinsToDispaly)));
  if (shurikenCountText) shurikenCountText->text = std::to_string(shurikenInHand);
  if (kunaiCountText) kunaiCountText->text = std::to_string(kunaiInHand);
  if (killsText) killsText->text = std::to_string(InGameKills);

  if (Input::GetMouseButtonDown(0)) {
    if (engine::Transform* hit = SceneQuery::Picking::PickObject(mainCam.get())) {
      hitObjName = hit->gameObject()->name;
      Pressed(hitObjName);
    }
  }
  // The shuriken and kunai pictures are not reset here because the code above sets them again on
  // each update. The object is picked afresh, so a menu action belongs to the button under the
  // pointer at release, not to the one first pressed.
  if (Input::GetMouseButtonUp(0)) {
    FlipBook::Show(resumeBtnRender, resumeBtnTexture, 0);
    FlipBook::Show(homeBtnRender, homeBtnTexture, 0);
    FlipBook::Show(retryBtnRender, retryBtnTexture, 0);
    FlipBook::Show(swordBtnRender, swordBtnTexture, 0);
    FlipBook::Show(JumpBtnRender, JumpBtnTexture, 0);
    if (engine::Transform* hit = SceneQuery::Picking::PickObject(mainCam.get())) {
      hitObjName = hit->gameObject()->name;
      Released(hitObjName);
    }
  }
}

// Attacks and jump take effect here, on the press, by raising a flag. The menu buttons only click
// or change their picture; their action waits for Released.
void InGameUI0::Pressed(const std::string& name) {
  PlayerController* player = playerControllerChild.get();
  if (name == "PauseBtn") {
    Click();
  } else if (name == "HomeBtn") {
    Click();
    FlipBook::Show(homeBtnRender, homeBtnTexture, 1);
  } else if (name == "SwordBtn") {
    FlipBook::Show(swordBtnRender, swordBtnTexture, 1);
    isSwordAttack = true;
  } else if (name == "shurikenBtn") {
    // An empty hand raises no request, so the button keeps its locked picture and no attack
    // starts.
    if (player && player->numberOfShuriken > 0) {
      FlipBook::Show(shurikenBtnRender, shurikenBtnTexture, 1);
      isShurikenAttack = true;
    }
  } else if (name == "JumpBtn") {
    FlipBook::Show(JumpBtnRender, JumpBtnTexture, 1);
    isJump = true;
  } else if (name == "ResumeBtn") {
    Click();
    FlipBook::Show(resumeBtnRender, resumeBtnTexture, 1);
  } else if (name == "kunaiBtn") {
    if (player && player->numberOfKunai > 0) {
      FlipBook::Show(kunaiBtnRender, kunaiBtnTexture, 1);
      isKunaiAttack = true;
    }
  } else if (name == "RetryBtn") {
    Click();
    FlipBook::Show(retryBtnRender, retryBtnTexture, 1);
  }
}

void InGameUI0::Released(const std::string& name) {
  if (name == "PauseBtn") {
    engine::Log::Info("Pause Button Pressed", this);
    if (!paused()) {
      Pause();
      engine::AudioListener::setVolume(0);
    }
  } else if (name == "HomeBtn") {
    Leave("menufree");
  } else if (name == "SwordBtn") {
    isSwordAttack = true;
  } else if (name == "ResumeBtn") {
    Resume();
    engine::AudioListener::setVolume(1);
  } else if (name == "RetryBtn") {
    Leave("load");
  }
}

// Time scale and volume are engine-wide and would carry over into the next scene, so a run left
// from the pause panel must restore them first. Both scales are set because the controller may
// still update while the scene loads, and a TimeScale of 0 would then stop the clock again.
void InGameUI0::Leave(const char* scene) {
  engine::AudioListener::setVolume(1);
  if (gameControllerChild) gameControllerChild->TimeScale = kRunScale;
  engine::Time::setTimeScale(kRunScale);
  BankCoins();  // the coins picked up so far are the player's, even from an unfinished run
  engine::SceneManager::LoadSceneAsync(scene);
}

// The list holds pointers to the handles, so none is copied; a handle that is not set is skipped
// by SetActive.
void InGameUI0::SetPlayControls(bool on) {
  for (auto* go : {&kunaiBtn, &shurikenBtn, &swordBtn, &jumpBtn, &health, &inGameCoinsDisplay, &inGameKunaiDisplay,
                   &inGameShurikenDisplay, &inGameKillsTxtDisplay})
    SetActive(*go, on);
}

// Setting the engine clock as well stops time at once instead of at the controller's next update.
// The zero TimeScale also makes PlayerController ignore input.
void InGameUI0::Pause() {
  if (gameControllerChild) gameControllerChild->TimeScale = 0;
  engine::Time::setTimeScale(0);
  SetActive(ResumeMenu, true);
  SetActive(pauseBtn, false);
  SetPlayControls(false);
}

// Only TimeScale is set here; the engine clock follows when GameController next updates. The run
// goes on at kRunScale, whatever the scale was before the pause.
void InGameUI0::Resume() {
  SetActive(ResumeMenu, false);
  SetActive(pauseBtn, true);
  SetPlayControls(true);
  if (gameControllerChild) gameControllerChild->TimeScale = kRunScale;
}

void InGameUI0::BankCoins() {
  // The flag keeps a run from being added twice, for instance when the score board is shown and
  // Retry or Home then calls Leave. Coins counted after the first call are not added.
  if (m_banked) return;
  m_banked = true;
  if (Totalcoins* total = Totalcoins::Static()) total->AddRunCoins(coins);
  else PlayerPrefs::SetInt(Totalcoins::kKey, PlayerPrefs::GetInt(Totalcoins::kKey, 0) + coins);
}

void InGameUI0::GameEnd() {
  BankCoins();
  finalCaliculation();
  SetPlayControls(false);
  SetActive(pauseBtn, false);
  SetActive(ResumeMenu, false);
  SetActive(scoreBoardMenu, true);
  // The callback holds a handle instead of a bare this, so it can test that the HUD still exists
  // before it uses it. It repeats the score calculation once the panel is in place.
  if (InScoreBoardMenu)
    engine::Tween::LocalMoveTo(InScoreBoardMenu->transform(), {0.f, -0.5f, 0.f}, 0).OnComplete([h = engine::Handle<InGameUI0>(this)] {
      if (h) h->finalCaliculation();
    });
  if (auto* s = SoundController::Static()) s->playStarsSound();
  StartCoroutine(ShowAdLater());
}

// Raises showAD after a three-second wait, so the score board is seen first.
engine::Routine InGameUI0::ShowAdLater() {
  co_await engine::WaitSeconds(3);
  showAD.Invoke();
}

// The text named for the total shows the best run stored under "high", not the banked sum. The
// tween feeds finalCoinsToDispaly, which Update turns into the score line; without totalCoinsTxt
// neither happens.
void InGameUI0::finalCaliculation() {
  if (!totalCoinsTxt) return;
  totalCoinsTxt->text = std::to_string(PlayerPrefs::GetInt("high", coins));
  engine::Tween::ValueTo(0.f, static_cast<float>(coins), 0, [h = engine::Handle<InGameUI0>(this)](float v) {
    if (h) h->finalCoinsToDispaly = v;
  }, this);
}

// Reflection of this file's types; the folder's list calls it.
void RegisterInGameUI0Types() {
  using C = InGameUI0;
  // The player and controller handles are left out because Start finds them itself. The strings
  // are the names the fields are known by, so renaming a member does not require changing its
  // string.
  engine::Register<C>("InGameUI0", "Component")
      .Field("mainCam", &C::mainCam)
      .Field("hitObjName", &C::hitObjName)
      .Field("coins", &C::coins)
      .Field("InGameKills", &C::InGameKills)
      .Field("finalCoinsToDispaly", &C::finalCoinsToDispaly)
      .Field("coinsCountText", &C::coinsCountText)
      .Field("finalCoinsCountTxt", &C::finalCoinsCountTxt)
      .Field("totalCoinsTxt", &C::totalCoinsTxt)
      .Field("ResumeMenu", &C::ResumeMenu)
      .Field("pauseBtn", &C::pauseBtn)
      .Field("scoreBoardMenu", &C::scoreBoardMenu)
      .Field("InScoreBoardMenu", &C::InScoreBoardMenu)
      .Field("kunaiBtn", &C::kunaiBtn)
      .Field("shurikenBtn", &C::shurikenBtn)
      .Field("swordBtn", &C::swordBtn)
      .Field("jumpBtn", &C::jumpBtn)
      .Field("health", &C::health)
      .Field("inGameCoinsDisplay", &C::inGameCoinsDisplay)
      .Field("inGameKunaiDisplay", &C::inGameKunaiDisplay)
      .Field("inGameShurikenDisplay", &C::inGameShurikenDisplay)
      .Field("inGameKillsTxtDisplay", &C::inGameKillsTxtDisplay)
      .Field("resumeBtnRender", &C::resumeBtnRender)
      .Field("homeBtnRender", &C::homeBtnRender)
      .Field("retryBtnRender", &C::retryBtnRender)
      .Field("JumpBtnRender", &C::JumpBtnRender)
      .Field("kunaiBtnRender", &C::kunaiBtnRender)
      .Field("shurikenBtnRender", &C::shurikenBtnRender)
      .Field("swordBtnRender", &C::swordBtnRender)
      .Field("resumeBtnTexture", &C::resumeBtnTexture)
      .Field("homeBtnTexture", &C::homeBtnTexture)
      .Field("retryBtnTexture", &C::retryBtnTexture)
      .Field("JumpBtnTexture", &C::JumpBtnTexture)
      .Field("kunaiBtnTexture", &C::kunaiBtnTexture)
      .Field("shurikenBtnTexture", &C::shurikenBtnTexture)
      .Field("swordBtnTexture", &C::swordBtnTexture)
      .Field("isJump", &C::isJump)
      .Field("isKunaiAttack", &C::isKunaiAttack)
      .Field("isShurikenAttack", &C::isShurikenAttack)
      .Field("isSwordAttack", &C::isSwordAttack)
      .Field("lowerAnchor", &C::lowerAnchor)
      .Field("upperAnchor", &C::upperAnchor)
      .Field("kunaiCountText", &C::kunaiCountText)
      .Field("shurikenCountText", &C::shurikenCountText)
      .Field("killsText", &C::killsText)
      .Command("Pause", &C::Pause)
      .Command("Resume", &C::Resume)
      .Command("GameEnd", &C::GameEnd)
      .Command("finalCaliculation", &C::finalCaliculation);
}

}  // namespace game
