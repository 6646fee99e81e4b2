// Replay playback headless: the first three levels of the autopilot's run, recorded once,
// played back as fast as the frames go. "game_s" is game seconds played per wall second.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Runtime.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/Resources.h"
#include "game/core/Database.h"
#include "game/core/GameManager.h"
#include "game/core/NewLevelConfig.h"
#include "game/player/Autopilot.h"
#include "game/player/ReplayPlayer.h"
#include "game/player/ReplayRecorder.h"

namespace {

using namespace engine;
using namespace game;

void Open(Runtime& rt) {
  Resources::InstallSceneResolver(rt);
  rt.SetBuildList({"Menu", "f1"});
}

// Records the autopilot's run to the third level's gate; false when it fails.
bool Record(Replay& out) {
  char dir[] = "/tmp/tiltrun-bench-replay-XXXXXX";
  if (!mkdtemp(dir)) return false;
  PlayerPrefs::SetDirectory(dir);
  Resources::SetRoot(std::string(TILTRUN_SOURCE_DIR) + "/assets");
  Database::Forget();
  {
    Runtime rt;  // the level list comes through the run's resources
    Open(rt);
    for (NewLevelConfig* c : Database::instance()->LevelConfigs) c->Load();
    GameManager::setCurrentLevelConfig(nullptr);
    GameObject* kept = GameObject::Create("Kept");
    DontDestroyOnLoad(kept);
    kept->AddComponent<Autopilot>();
    ReplayRecorder* recorder = kept->AddComponent<ReplayRecorder>();
    if (!rt.LoadNow("f1")) return false;
    for (int i = 0; i < 20000 && recorder->savedCount() < 3; ++i) rt.Frame(0.02);
    if (recorder->savedCount() < 3) return false;
  }
  Runtime rt;
  std::string error;
  return Replay::Load(Replay::PathFor("Level3"), out, error);
}

void ReplayPlaybackHeadless(benchmark::State& state) {
  Replay run;
  if (!Record(run)) {
    state.SkipWithError("the autopilot's run could not be recorded");
    return;
  }
  double played = 0;
  for (auto _ : state) {
    Runtime rt;
    Open(rt);
    ReplayPlayer* player = ReplayPlayer::Create(run, "Level3.json");
    player->quitWhenDone = true;
    rt.LoadNow(run.scene);
    while (player->outcome() == ReplayPlayer::Outcome::Playing && !rt.quitRequested) rt.Frame(0.02);
    if (player->outcome() != ReplayPlayer::Outcome::Matched) {
      state.SkipWithError(("the replay diverged: " + player->why()).c_str());
      return;
    }
    played += player->playedSeconds();
  }
  state.counters["game_s"] = benchmark::Counter(played, benchmark::Counter::kIsRate);
}
BENCHMARK(ReplayPlaybackHeadless)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Writing a new best run at a gate: the text of a run as long as the whole 16-level
// chain (15,000 steps, a ghost point every 5), then the atomic save with its fsyncs.
void ReplayBestRunWrite(benchmark::State& state) {
  Replay run;
  if (!Record(run)) {
    state.SkipWithError("the autopilot's run could not be recorded");
    return;
  }
  Runtime rt;  // the preferences' folder, where the replays go
  const size_t recorded = run.input.size();
  while (run.input.size() < 15000) run.input.push_back(run.input[run.input.size() % recorded]);
  const size_t points = run.ghost.size();
  while (points && run.ghost.size() < 3000) run.ghost.push_back(run.ghost[run.ghost.size() % points]);
  run.gates.back().step = static_cast<long long>(run.input.size());
  const bool save = state.range(0) != 0;
  const std::string path = Replay::PathFor(run.level);
  size_t bytes = 0;
  for (auto _ : state) {
    std::string error;
    if (save) {
      if (!run.Save(path, error)) {
        state.SkipWithError(error.c_str());
        return;
      }
    } else {
      bytes += run.ToText().size();
    }
  }
  state.SetLabel(save ? "text + atomic save" : "text only");
  if (!save) state.counters["MB_s"] = benchmark::Counter(static_cast<double>(bytes) / 1e6, benchmark::Counter::kIsRate);
}
BENCHMARK(ReplayBestRunWrite)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
