// The level scene offscreen at 1280x720 at each quality (mirrors low, high), no MSAA and
// the default MSAA, 240 frames each after 10 to settle: prints the `--stats` line for
// each (frame times with the GPU finished, main-thread CPU per frame, peak memory).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "app/lib/FrameStats.h"
#include "engine/core/Runtime.h"
#include "engine/data/AssetsFolder.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/Resources.h"
#include "engine/platform/VideoService.h"
#include "game/core/ReflectionQuality.h"

namespace {

void LevelStats(benchmark::State& state) {
  const int quality = static_cast<int>(state.range(0));
  const int msaa = static_cast<int>(state.range(1));
  for (auto _ : state) {
    engine::Runtime rt;
    game::ReflectionQuality::setLevel(quality);
    engine::Resources::SetRoot(engine::AssetsFolder::Find());
    engine::Resources::InstallSceneResolver(rt);
    std::string error;
    if (!rt.LoadNow("f1", &error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    engine::VideoService& video = rt.services().Add<engine::VideoService>();
    engine::VideoOptions o;
    o.window.width = 1280;
    o.window.height = 720;
    o.window.hidden = true;
    o.window.vsync = false;
    o.window.msaaSamples = msaa;
    o.shaderDir = engine::AssetsFolder::Find() + "/shaders";
    if (!video.Open(o, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    for (int i = 0; i < 10; ++i) rt.Frame(1.0 / 60.0);
    video.WaitIdle();
    app::FrameStats stats;
    for (int i = 0; i < 240; ++i) {
      stats.BeginFrame();
      rt.Frame(1.0 / 60.0);
      video.WaitIdle();
      stats.EndFrame();
    }
    std::printf("quality %s, msaa %d: %s\n", quality ? "high" : "low", msaa, stats.Json().c_str());
    std::fflush(stdout);
    state.counters["fps"] = 1000.0 / stats.Summarize().medianMs;
    state.SetLabel(video.description());
    engine::PlayerPrefs::DeleteKey(game::ReflectionQuality::kKey);
  }
}

}  // namespace

BENCHMARK(LevelStats)->ArgNames({"quality", "msaa"})->Args({0, 0})->Args({1, 0})->Args({0, 4})->Args({1, 4})->Iterations(1)->Unit(benchmark::kSecond);
