// The level frame at 1280x720 with the camera's depth of field off and on: one
// iteration is one whole engine frame of the shipped level "f1", drawn and finished on
// the GPU (the software rasteriser on CI). Off must cost nothing over a camera without
// the effect; on adds one offscreen draw and one full-screen blur pass.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/data/AssetsFolder.h"
#include "engine/data/Resources.h"
#include "engine/platform/VideoService.h"
#include "engine/render/Camera.h"
#include "engine/render/DepthOfField.h"

namespace {

void LevelFrameDepthOfField(benchmark::State& state) {
  const std::string assets = engine::AssetsFolder::Find();
  engine::Resources::SetRoot(assets);
  engine::Runtime rt;
  engine::Resources::InstallSceneResolver(rt);
  engine::VideoService& video = rt.services().Add<engine::VideoService>();
  engine::VideoOptions o;
  o.window.width = 1280;
  o.window.height = 720;
  o.window.hidden = true;
  o.window.vsync = false;
  o.window.msaaSamples = 4;
  o.shaderDir = assets + "/shaders";
  std::string error;
  if (!video.Open(o, error) || !rt.LoadNow("f1", &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  engine::Camera* camera = engine::Camera::main();
  if (!camera) {
    state.SkipWithError("f1 has no main camera");
    return;
  }
  // 0: no effect at all; 1: the effect present but switched off; 2: on.
  if (state.range(0) > 0) {
    auto* dof = camera->gameObject()->AddComponent<engine::DepthOfField>();
    dof->focusDistance = 14.f;  // the follow camera's distance to the ball
    dof->aperture = 1.4f;
    dof->focalLength = 135.f;
    dof->setEnabled(state.range(0) == 2);
  }
  for (int i = 0; i < 5; ++i) rt.Frame(1.0 / 60.0);  // uploads and glyphs happen here
  video.WaitIdle();
  for (auto _ : state) {
    rt.Frame(1.0 / 60.0);
    video.WaitIdle();
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.SetLabel(video.description());
  engine::Resources::SetRoot("");
}

}  // namespace

BENCHMARK(LevelFrameDepthOfField)->ArgName("dof")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
