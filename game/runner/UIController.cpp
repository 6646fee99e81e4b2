/*
 * Runs a menu of 3D buttons in two halves. A press picks the object under the pointer, keeps its
 * name in hitObjName, and gives the matching button its pressed picture and a click sound. The
 * release picks again, puts the pictures back and hands the name to Act, which loads a scene,
 * slides panels, opens a link or leaves. The names compared here must equal the scene objects'
 * names letter for letter.
 */
#include "game/runner/UIController.h"

#include "engine/async/Tween.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/data/TypeInfo.h"
#include "engine/input/Input.h"
#include "game/runner/SoundController.h"
#include "engine/render/MaterialCodec.h"
#include "game/util/LinkAddresses.h"
#include "game/util/Picking.h"

namespace game {

using engine::Input;
using engine::Vec3;

namespace {
// An unset handle is skipped. The moves of one action share the same duration, so a panel and the
// root travel together.
void Move(const engine::Handle<engine::GameObject>& go, Vec3 to) {
  // Panels hang under the menu root, so their moves are in its space.
  if (go) engine::Tween::LocalMoveTo(go->transform(), to, UIController::kMoveSeconds);
}
}  // namespace

// The starting height of the drop; Start then tweens ui down to the origin.
void UIController::OnEnable() { transform()->setPosition({0.f, 10.f, 0.f}); }

void UIController::Start() {
  engine::Log::Info("attached to " + gameObject()->name + "  Object", this);
  // Puts time back to normal speed, whatever scale was in force before this menu.
  engine::Time::setTimeScale(1);
  if (ui) engine::Tween::MoveTo(ui->transform(), {0.f, 0.f, 0.f}, 1.4f).SetEase(engine::Ease::InOutElastic);
}

void UIController::Exit() {
  if (exitScene.empty())
    engine::Platform::Quit();
  else
    engine::SceneManager::LoadScene(exitScene);
}

// Picture 0 is the resting look. All buttons are put back, since the release may fall on a
// different object than the press did.
void UIController::ShowNormal() {
  FlipBook::Show(playRender, playTexture, 0);
  FlipBook::Show(moreRender, moreTexture, 0);
  FlipBook::Show(reviewRender, reviewTexture, 0);
  FlipBook::Show(exitRender, exitTexture, 0);
  FlipBook::Show(purchaseItemsRender, purchaseItemsTexture, 0);
  FlipBook::Show(creditsDetailsRender, creditsDetailsTexture, 0);
  FlipBook::Show(backRender, backTexture, 0);
  FlipBook::Show(creditsBackBtnRender, creditsBackBtnTexture, 0);
}

void UIController::Update() {
  if (Input::GetKeyDown(engine::KeyCode::Escape)) Exit();
  if (Input::GetMouseButtonDown(0)) {
    // A pick that hits nothing leaves the earlier name in place.
    if (engine::Transform* hit = SceneQuery::Picking::PickObject(uiCam.get())) hitObjName = hit->gameObject()->name;
    struct Pair {
      const char* name;
      engine::Handle<engine::MeshRenderer>* renderer;
      TextureList* textures;
    };
    // The table holds pointers to the members, so no renderer handle or texture list is copied. A
    // new button needs a row here, a line in ShowNormal and a branch in Act.
    const Pair pairs[] = {{"creditsBackBtn", &creditsBackBtnRender, &creditsBackBtnTexture},
                          {"PalyBtn", &playRender, &playTexture},
                          {"CreditsBtn", &creditsDetailsRender, &creditsDetailsTexture},
                          {"ShopBtn", &purchaseItemsRender, &purchaseItemsTexture},
                          {"ExitBtn", &exitRender, &exitTexture},
                          {"MoreBtn", &moreRender, &moreTexture},
                          {"ReviewBtn", &reviewRender, &reviewTexture}};
    for (const Pair& p : pairs)
      if (hitObjName == p.name) {
        FlipBook::Show(*p.renderer, *p.textures, 1);
        // The sound is optional: a scene without a SoundController still shows the press.
        if (auto* s = SoundController::Static()) s->PlayClickSound();
      }
  }
  if (Input::GetMouseButtonUp(0)) {
    // The object under the release wins: press PalyBtn, slide to ShopBtn, let go, and the shop
    // opens.
    if (engine::Transform* hit = SceneQuery::Picking::PickObject(uiCam.get())) hitObjName = hit->gameObject()->name;
    ShowNormal();
    // The remembered name: a release away from every button still acts on the last one.
    Act(hitObjName);
  }
}

void UIController::Act(const std::string& name) {
  if (name == "creditsBackBtn") {
    Move(creditsDetails, {-20.f, 0.f, 0.f});
    Move(ui, {0.f, 0.f, 0.f});
  } else if (name == "PalyBtn") {
    engine::SceneManager::LoadScene("load");
  } else if (name == "CreditsBtn") {
    // The panel's place is relative to the root: at local x 20 under a root that goes to -20, it
    // ends at 20 - 20 = 0, in view.
    Move(creditsDetails, {20.f, -1.3f, 0.f});
    Move(ui, {-20.f, 0.f, 0.f});
  } else if (name == "ShopBtn") {
    Move(purchaseItems, {20.f, 0.f, 0.f});
    Move(ui, {-20.f, 0.f, 0.f});
  } else if (name == "ExitBtn") {
    Exit();
  } else if (name == "MoreBtn" || name == "ReviewBtn") {
    // Without loaded addresses, or with an empty one, the button does nothing.
    if (const LinkAddresses* links = LinkAddresses::Load()) {
      const std::string& url = name == "MoreBtn" ? links->facebook : links->store;
      if (!url.empty()) engine::Platform::OpenURL(url);
    }
  }
}

// Reflection of this file's types; the folder's list calls it.
void RegisterUIControllerTypes() {
  using C = UIController;
  // Scene data refers to these strings, so renaming one breaks the scenes that use it.
  engine::Register<C>("UIController", "Component")
      .Field("uiCam", &C::uiCam)
      .Field("hitObjName", &C::hitObjName)
      .Field("ui", &C::ui)
      .Field("creditsDetails", &C::creditsDetails)
      .Field("purchaseItems", &C::purchaseItems)
      .Field("playRender", &C::playRender)
      .Field("moreRender", &C::moreRender)
      .Field("reviewRender", &C::reviewRender)
      .Field("exitRender", &C::exitRender)
      .Field("purchaseItemsRender", &C::purchaseItemsRender)
      .Field("creditsDetailsRender", &C::creditsDetailsRender)
      .Field("backRender", &C::backRender)
      .Field("creditsBackBtnRender", &C::creditsBackBtnRender)
      .Field("playTexture", &C::playTexture)
      .Field("moreTexture", &C::moreTexture)
      .Field("reviewTexture", &C::reviewTexture)
      .Field("exitTexture", &C::exitTexture)
      .Field("purchaseItemsTexture", &C::purchaseItemsTexture)
      .Field("creditsDetailsTexture", &C::creditsDetailsTexture)
      .Field("backTexture", &C::backTexture)
      .Field("creditsBackBtnTexture", &C::creditsBackBtnTexture)
      .Field("exitScene", &C::exitScene);
}

}  // namespace game
