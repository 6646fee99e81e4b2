// The game's own command-line options: --level NAME starts the level scene at that
// level (as the map does), --autoplay lets the autopilot play. Also brings in the saved
// progress before the first scene, and starts the game's sound.
#include <iostream>
#include <memory>
#include <optional>

#include "app/lib/GameModule.h"
#include "engine/core/AppModule.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/data/Resources.h"
#include "game/core/Database.h"
#include "game/core/GameManager.h"
#include "game/core/NewLevelConfig.h"
#include "game/core/SceneNames.h"
#include "game/core/StoredVolume.h"
#include "game/fx/GameAudio.h"
#include "game/player/Autopilot.h"
#include "game/runner/RunnerModule.h"

namespace game {

namespace {

constexpr const char* kLevelScene = SceneNames::kLevel;
constexpr int kAutopilotFailed = 5;

class GameOptions final : public engine::AppModule {
 public:
  std::vector<engine::OptionSpec> Options() const override {
    return {{"--level", "Start the level scene at the level NAME (a level of the Database)"},
            {"--autoplay", "The autopilot plays every level; with --headless the run ends after the last gate", false},
            {"--autoplay-log", "With --autoplay: log the ball's position and speed every S game seconds"}};
  }

  bool Start(engine::AppContext& ctx, std::string& error) override {
    m_ctx = &ctx;
    StoredVolume::SeedOnFirstLaunch();
    Database* db = nullptr;
    if (engine::Resources::Exists("Database")) {
      try {
        db = Database::instance();
        // The chained starting times and saved results, as the map loads them.
        for (NewLevelConfig* c : db->LevelConfigs)
          if (c) c->Load();
      } catch (const std::exception& e) {
        engine::Log::Error(e.what());
      }
    }
    if (ctx.Has("--level")) {
      const std::string name = ctx.Get("--level");
      NewLevelConfig* found = nullptr;
      std::string names;
      if (db)
        for (NewLevelConfig* c : db->LevelConfigs) {
          if (!c) continue;
          if (c->levelName() == name) found = c;
          names += (names.empty() ? "" : ", ") + c->levelName();
        }
      if (!found) {
        error = "option --level: no level named '" + name + "' in the Database" + (names.empty() ? "" : " (levels: " + names + ")");
        return false;
      }
      GameManager::setCurrentLevelConfig(found);
      ctx.startScene = kLevelScene;
    }
    m_autoplay = ctx.Has("--autoplay");
    if (m_autoplay && ctx.headless && ctx.frameTime <= 0) ctx.frameTime = 0.02;  // game time, as fast as it runs
    m_sceneHandler = engine::Runtime::Get().sceneLoaded.Add([this](engine::Scene, int) { MakeServices(); });
    m_headless = ctx.headless;
    if (ctx.Has("--autoplay-log")) {
      try {
        m_logEvery = std::stof(ctx.Get("--autoplay-log"));
      } catch (const std::exception&) {
        m_logEvery = -1;
      }
      if (!(m_logEvery > 0)) {
        error = "option --autoplay-log: '" + ctx.Get("--autoplay-log") + "' is not a positive number of seconds";
        return false;
      }
    }
    return true;
  }

  void Finish(engine::AppContext& ctx) override {
    if (!m_autoplay) return;
    Autopilot* pilot = Autopilot::Current();
    if (!pilot) return;
    for (const std::string& line : pilot->ResultLines()) std::cout << line << "\n";
    std::cout.flush();
    if (pilot->outcome() == Autopilot::Outcome::Failed) {
      std::cerr << "tiltrun: autopilot failed in " << pilot->failure() << "\n";
      ctx.exitNow = kAutopilotFailed;
    } else if (pilot->outcome() == Autopilot::Outcome::Playing && m_headless) {
      std::cerr << "tiltrun: autopilot did not finish the level before the run ended\n";
      ctx.exitNow = kAutopilotFailed;
    }
  }

  void Stop() override {
    if (engine::Runtime::Exists() && m_sceneHandler) engine::Runtime::Get().sceneLoaded.Remove(*m_sceneHandler);
    m_sceneHandler.reset();
  }

 private:
  // Services that outlive scene loads, made once the first scene exists.
  void MakeServices() {
    if (!m_audio) {
      engine::GameObject* go = engine::GameObject::Create("GameAudio");
      engine::DontDestroyOnLoad(go);
      m_audio = go->AddComponent<GameAudio>();
    }
    // The runner's scenes have their own autoplay (game/runner); the ball's pilot stays out.
    if (m_autoplay && !m_pilot && !IsRunnerScene(engine::SceneManager::GetActiveScene().name())) {
      engine::GameObject* go = engine::GameObject::Create("Autopilot");
      engine::DontDestroyOnLoad(go);
      m_pilot = go->AddComponent<Autopilot>();
      m_pilot->quitWhenDone = m_headless;
      m_pilot->logEvery = m_logEvery;
    }
  }

  engine::AppContext* m_ctx = nullptr;
  bool m_autoplay = false;
  bool m_headless = false;
  float m_logEvery = 0;
  std::optional<engine::Event<engine::Scene, int>::Key> m_sceneHandler;
  engine::Handle<GameAudio> m_audio;
  engine::Handle<Autopilot> m_pilot;
};


}  // namespace

std::unique_ptr<engine::AppModule> MakeGameModule() { return std::make_unique<GameOptions>(); }

}  // namespace game
