// Frames per second of the example demo scene at 1280x720 on whatever GL the machine has (the
// software rasteriser on CI): one iteration is one whole engine frame, drawn and
// finished on the GPU.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Runtime.h"
#include "engine/data/AssetsFolder.h"
#include "engine/platform/VideoService.h"
#include "engine/render/Light.h"
#include "examples/DemoScene.h"

namespace {

void DemoSceneFrame(benchmark::State& state) {
  engine::Runtime rt;
  examples::DemoScene::Register(rt);
  std::string error;
  if (!rt.LoadNow(examples::DemoScene::kName, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  if (state.range(1) == 0)
    for (engine::Light* l : engine::Light::enabledLights()) l->shadows = engine::LightShadows::None;
  engine::VideoService& video = rt.services().Add<engine::VideoService>();
  engine::VideoOptions o;
  o.window.width = 1280;
  o.window.height = 720;
  o.window.hidden = true;
  o.window.vsync = false;
  o.window.msaaSamples = static_cast<int>(state.range(0));
  o.shaderDir = engine::AssetsFolder::Find() + "/shaders";
  if (!video.Open(o, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (int i = 0; i < 3; ++i) rt.Frame(1.0 / 60.0);  // uploads and glyphs happen here
  video.WaitIdle();
  for (auto _ : state) {
    rt.Frame(1.0 / 60.0);
    video.WaitIdle();
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.SetLabel(video.description());
}

}  // namespace

BENCHMARK(DemoSceneFrame)->ArgNames({"msaa", "shadows"})->Args({4, 1})->Args({0, 1})->Args({0, 0})->Unit(benchmark::kMillisecond)->UseRealTime();
