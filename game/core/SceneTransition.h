#pragma once
#include <string>
#include <variant>

#include "engine/async/Promise.h"
#include "engine/async/PromiseTimer.h"
#include "engine/ui/Image.h"
#include "game/core/AssetSingleton.h"

namespace game {

// The full-screen fade of level-flow scene changes: darken, load behind the dark
// overlay, clear, then remove itself. Also the static entry point for such a change.
class SceneTransition : public AssetSingleton<SceneTransition> {
  TILTRUN_COMPONENT(SceneTransition)
 public:
  engine::Handle<engine::Image> m_Image;
  float darkenTime = 1.f;
  float clearTime = 1.f;
  std::variant<std::monostate, int, std::string> scene;

  static void LoadScene(const std::string& sceneName);
  static void LoadScene(int sceneIndex);
  float ClearTime() const { return clearTime; }
  void setClearTime(float v) { clearTime = v; }

  engine::Promise<void> PerformDarken();
  engine::Promise<void> Load();
  engine::Promise<void> PerformClear();
  void PerformTransition();
  // A transition is running (a second request while one runs is ignored).
  bool busy() const { return m_busy; }

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  engine::Promise<void> Fade(float alpha, float duration);
  engine::Transient<engine::PromiseTimer> timer;
  bool m_busy = false;
};

}  // namespace game
