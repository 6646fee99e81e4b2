/*
 * Connects the autoplay option to the scene system. Start reads the options and subscribes to
 * scene loads, the handler adds a RunnerAutoplay to the level, Finish prints the line that
 * component left behind, and Stop unsubscribes.
 */
#include "game/runner/RunnerModule.h"

#include <iostream>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "game/runner/RunnerAutoplay.h"

namespace game {

namespace {

constexpr const char* kLevel = "free";

class RunnerOptions final : public engine::AppModule {
 public:
  bool Start(engine::AppContext& ctx, std::string& error) override {
    m_autoplay = ctx.Has("--autoplay");
    m_headless = ctx.headless;
    // The result is static, so a line from an earlier start in the same process would otherwise be
    // printed again.
    RunnerAutoplay::ClearResult();
    if (!m_autoplay) return true;
    m_handler = engine::Runtime::Get().sceneLoaded.Add([this](engine::Scene scene, int) {
      if (scene.name() != kLevel) return;
      engine::GameObject* go = engine::GameObject::Create("RunnerAutoplay");
      // Only a headless run quits by itself; with a window the program stays open after the
      // report.
      go->AddComponent<RunnerAutoplay>()->quitWhenDone = m_headless;
    });
    return true;
  }

  void Finish(engine::AppContext& ctx) override {
    // An empty line means the run never reached its end, so nothing is printed.
    if (!m_autoplay || RunnerAutoplay::ResultLine().empty()) return;
    std::cout << RunnerAutoplay::ResultLine() << "\n";
    std::cout.flush();
  }

  void Stop() override {
    // The handler captures this, so it must be removed before the module goes. The runtime may
    // already be gone, hence the check.
    if (engine::Runtime::Exists() && m_handler) engine::Runtime::Get().sceneLoaded.Remove(*m_handler);
    m_handler.reset();
  }

 private:
  bool m_autoplay = false, m_headless = false;
  std::optional<engine::Event<engine::Scene, int>::Key> m_handler;
};

}  // namespace

bool IsRunnerScene(const std::string& name) {
  return name == "Splash" || name == "menufree" || name == "load" || name == kLevel;
}

std::unique_ptr<engine::AppModule> MakeRunnerModule() { return std::make_unique<RunnerOptions>(); }

}  // namespace game
