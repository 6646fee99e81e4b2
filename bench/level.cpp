// Frames per second of the shipped level scene at 1280x720, mirror floors drawn at each
// reflection quality and with the mirrors left out; one iteration is one whole engine
// frame, finished on the GPU. The ball stands at the first segment's start, the view a
// player has most of the time.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/data/AssetsFolder.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/Resources.h"
#include "engine/platform/VideoService.h"
#include "engine/render/RenderSettings.h"
#include "game/core/ReflectionQuality.h"
#include "game/fx/PlanarRealtimeReflectio.h"
#include "engine/core/Objects.h"

namespace {

// quality: 0 low, 1 high, -1 the mirror components removed altogether; lights: the
// per-pixel light budget.
void LevelFrame(benchmark::State& state) {
  const int quality = static_cast<int>(state.range(0));
  game::ReflectionQuality::setLevel(quality == 1 ? game::ReflectionQuality::High : game::ReflectionQuality::Low);
  engine::Runtime rt;
  engine::Resources::SetRoot(engine::AssetsFolder::Find());
  engine::Resources::InstallSceneResolver(rt);
  std::string error;
  if (!rt.LoadNow("f1", &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  if (quality < 0)
    for (auto* m : engine::FindObjectsOfType<game::PlanarRealtimeReflectio>(true)) engine::DestroyImmediate(m);
  engine::VideoService& video = rt.services().Add<engine::VideoService>();
  engine::VideoOptions o;
  o.window.width = 1280;
  o.window.height = 720;
  o.window.hidden = true;
  o.window.vsync = false;
  o.window.msaaSamples = static_cast<int>(state.range(1));
  o.shaderDir = engine::AssetsFolder::Find() + "/shaders";
  if (!video.Open(o, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  engine::RenderSettings::setPixelLightCount(static_cast<int>(state.range(2)));
  for (int i = 0; i < 5; ++i) rt.Frame(1.0 / 60.0);
  video.WaitIdle();
  for (auto _ : state) {
    rt.Frame(1.0 / 60.0);
    video.WaitIdle();
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.SetLabel(video.description());
  engine::PlayerPrefs::DeleteKey(game::ReflectionQuality::kKey);
  engine::RenderSettings::setPixelLightCount(4);
}

}  // namespace

BENCHMARK(LevelFrame)->ArgNames({"quality", "msaa", "lights"})->Args({-1, 4, 4})->Args({0, 4, 4})->Args({1, 4, 4})->Args({1, 0, 4})->Args({0, 4, 0})->Unit(benchmark::kMillisecond)->UseRealTime();
