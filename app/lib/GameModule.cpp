// The game's own command-line options: --level NAME starts the level scene at that
// level (as the map does), --autoplay lets the autopilot play. Also brings in the saved
// progress before the first scene, and starts the game's sound.
#include <iostream>
#include <map>
#include <memory>
#include <cmath>
#include <optional>
#include <set>

#include "app/lib/GameModule.h"
#include "engine/core/AppModule.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/OptionChecks.h"
#include "engine/core/Runtime.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/LoadError.h"
#include "engine/core/SceneManager.h"
#include "engine/data/Resources.h"
#include "game/core/Replay.h"
#include "game/core/Database.h"
#include "game/core/GameManager.h"
#include "game/core/NewLevelConfig.h"
#include "game/core/SceneNames.h"
#include "game/core/StoredVolume.h"
#include "game/fx/GameAudio.h"
#include "game/player/Autopilot.h"
#include "game/player/Ghost.h"
#include "game/player/ReplayPlayer.h"
#include "game/player/ReplayRecorder.h"
#include "game/ui/SaveNotice.h"
#include "game/runner/RunnerModule.h"

namespace game {

namespace {

constexpr const char* kLevelScene = SceneNames::kLevel;
constexpr int kAutopilotFailed = 5;
constexpr int kReplayDiverged = 6;

// The level list the map and the level flow rely on: refused when play cannot work.
bool CheckLevels(const Database& db, std::string& error) {
  const std::string file = engine::Resources::ResourcePath("Database");
  auto fail = [&](const std::string& message) {
    error = engine::LoadError::Format(file, "", "LevelConfigs", message);
    return false;
  };
  if (db.LevelConfigs.empty()) return fail("the list is empty: name every level in play order");
  std::set<const NewLevelConfig*> seen;
  for (size_t i = 0; i < db.LevelConfigs.size(); ++i) {
    const NewLevelConfig* c = db.LevelConfigs[i];
    const std::string at = "entry " + std::to_string(i) + ": ";
    if (!c) return fail(at + "no level: name a NewLevelConfig resource");
    if (!seen.insert(c).second) return fail(at + "\"" + c->levelName() + "\" is listed twice: each level once, in play order");
    if (!(c->initialTime >= 0) || !std::isfinite(c->initialTime))
      return fail(at + "\"" + c->levelName() + "\" has initialTime " + engine::OptionChecks::Short(c->initialTime) + ": a number of seconds, 0 or more");
  }
  return true;
}

class GameOptions final : public engine::AppModule {
 public:
  std::vector<engine::OptionSpec> Options() const override {
    return {{"--level", "Start the level scene at the level NAME (a level of the Database)"},
            {"--autoplay", "The autopilot plays every level; with --headless the run ends after the last gate", false},
            {"--autoplay-log", "With --autoplay: log the ball's position and speed every S game seconds"},
            {"--replay", "Play the recorded run FILE back (headless: print each level's line; exit 0 when it ends as recorded, 6 when it diverges or the level changed)"}};
  }

  bool Start(engine::AppContext& ctx, std::string& error) override {
    m_ctx = &ctx;
    StoredVolume::SeedOnFirstLaunch();
    Database* db = nullptr;
    if (engine::Resources::Exists("Database")) {
      // Loaded here, before anything runs, so a broken level file stops the start with
      // the loader's own line instead of an empty map later.
      std::string why;
      db = dynamic_cast<Database*>(engine::Resources::LoadAsset("Database", &why));
      if (!db) {
        error = why.empty() ? engine::Resources::ResourcePath("Database") + ": the resource \"Database\" is not a Database" : why;
        return false;
      }
      if (!CheckLevels(*db, error)) return false;
      try {
        Database::instance();
        // The chained starting times and saved results, as the map loads them.
        for (NewLevelConfig* c : db->LevelConfigs)
          if (c) c->Load();
      } catch (const std::exception& e) {
        error = e.what();
        return false;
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
    if (ctx.Has("--replay") && !StartReplay(ctx, error)) return false;
    if (ctx.exitNow >= 0) return true;
    m_autoplay = ctx.Has("--autoplay") && !m_replay;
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
    if (m_replay) {
      FinishReplay(ctx);
      return;
    }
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
  // --replay FILE: a damaged or foreign file ends the run at once (exit 3); a run recorded
  // on other level content is not played (exit 6). The player's stored progress is kept
  // as it was: the gates of a replay do not count.
  bool StartReplay(engine::AppContext& ctx, std::string& error) {
    const std::string file = ctx.Get("--replay");
    Replay run;
    if (!Replay::Load(file, run, error)) {
      error = "option --replay: " + error;  // the executable prints it and exits with 3
      return false;
    }
    const std::string stale = ReplayPlayer::OutOfDate(run);
    if (!stale.empty()) {
      std::cerr << "tiltrun: replay " << file << " is out of date: " << stale << "\n";
      ctx.exitNow = kReplayDiverged;
      return true;
    }
    m_replay = ReplayPlayer::Create(run, file);
    m_replay->quitWhenDone = ctx.headless;
    ctx.startScene = run.scene;
    if (ctx.headless && ctx.frameTime <= 0) ctx.frameTime = 0.02;
    return true;
  }

  void FinishReplay(engine::AppContext& ctx) {
    ReplayPlayer* p = m_replay.get();
    if (p)
      for (const ReplayPlayer::Gate& g : p->gates()) std::cout << Autopilot::GateLine(g.level, g.clock) << "\n";
    std::cout.flush();
    if (!p) return;
    p->RestoreProgress();  // the lines above read the results the run's gates saved
    if (p->outcome() == ReplayPlayer::Outcome::Matched) return;
    const std::string why = p->outcome() == ReplayPlayer::Outcome::Diverged ? p->why() : "the run ended before its last gate";
    std::cerr << "tiltrun: replay " << p->file << " diverged: " << why << "\n";
    ctx.exitNow = kReplayDiverged;
  }

  // Services that outlive scene loads, made once the first scene exists.
  void MakeServices() {
    if (!m_audio) {
      engine::GameObject* go = engine::GameObject::Create("GameAudio");
      engine::DontDestroyOnLoad(go);
      m_audio = go->AddComponent<GameAudio>();
    }
    if (!m_notice) {
      engine::GameObject* go = engine::GameObject::Create("SaveNotice");
      engine::DontDestroyOnLoad(go);
      m_notice = go->AddComponent<SaveNotice>();
    }
    // The runner's scenes have their own autoplay (game/runner); the ball's pilot stays out.
    if (m_autoplay && !m_pilot && !IsRunnerScene(engine::SceneManager::GetActiveScene().name())) {
      engine::GameObject* go = engine::GameObject::Create("Autopilot");
      engine::DontDestroyOnLoad(go);
      m_pilot = go->AddComponent<Autopilot>();
      m_pilot->quitWhenDone = m_headless;
      m_pilot->logEvery = m_logEvery;
    }
    if (!m_replay && !m_recorder) {
      engine::GameObject* go = engine::GameObject::Create("ReplayRecorder");
      engine::DontDestroyOnLoad(go);
      m_recorder = go->AddComponent<ReplayRecorder>();
    }
    if (!m_ghost) {
      engine::GameObject* go = engine::GameObject::Create("Ghost");
      engine::DontDestroyOnLoad(go);
      m_ghost = go->AddComponent<Ghost>();
    }
  }

  engine::AppContext* m_ctx = nullptr;
  bool m_autoplay = false;
  bool m_headless = false;
  float m_logEvery = 0;
  std::optional<engine::Event<engine::Scene, int>::Key> m_sceneHandler;
  engine::Handle<GameAudio> m_audio;
  engine::Handle<SaveNotice> m_notice;
  engine::Handle<Autopilot> m_pilot;
  engine::Handle<ReplayRecorder> m_recorder;
  engine::Handle<ReplayPlayer> m_replay;
  engine::Handle<Ghost> m_ghost;
};


}  // namespace

std::unique_ptr<engine::AppModule> MakeGameModule() { return std::make_unique<GameOptions>(); }

}  // namespace game
