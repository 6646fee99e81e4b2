#include "game/runner/SpalshScreen.h"

#include "engine/async/Tween.h"
#include "engine/core/Platform.h"
#include "engine/core/SceneManager.h"
#include "engine/data/TypeInfo.h"
#include "engine/input/Input.h"

namespace game {

void SpalshScreen::OnEnable() {
  if (!logo) return;
  m_orignalScale = logo->transform()->localScale();
  logo->transform()->setLocalScale(engine::Vec3(0.f));
}

void SpalshScreen::Start() {
  Invoke("loadMenuLevel", 2);
  // A desktop screen never dims on its own while a program draws, so there is nothing to ask for.
  if (logo)
    engine::Tween::ScaleTo(logo->transform(), m_orignalScale, 1.0f).SetDelay(0.2f).SetEase(engine::Ease::InOutElastic);
}

void SpalshScreen::Update() {
  if (engine::Input::GetMouseButton(0)) loadMenuLevel();
  if (engine::Input::GetKey(engine::KeyCode::Escape)) {
    if (exitScene.empty())
      engine::Platform::Quit();
    else
      engine::SceneManager::LoadScene(exitScene);
  }
}

void SpalshScreen::loadMenuLevel() { engine::SceneManager::LoadScene("menufree"); }

// Reflection of this file's types; the folder's list calls it.
void RegisterSpalshScreenTypes() {
  engine::Register<SpalshScreen>("SpalshScreen", "Component")
      .Field("logo", &SpalshScreen::logo)
      .Field("exitScene", &SpalshScreen::exitScene)
      .Command("loadMenuLevel", &SpalshScreen::loadMenuLevel);
}

}  // namespace game
