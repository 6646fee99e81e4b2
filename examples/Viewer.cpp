// Shows one of the code-built example scenes in a window, or draws it offscreen into a
// PNG: tiltrun-examples Demo|UiSample [--frames N] [--screenshot PATH] [--width W]
// [--height H] [--hidden]. The game itself never registers these scenes.
#include <cstdio>
#include <iostream>
#include <string>

#include <CLI/CLI.hpp>

#include "app/lib/Composition.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Runtime.h"
#include "engine/data/AssetsFolder.h"
#include "engine/data/Resources.h"
#include "engine/input/InputState.h"
#include "engine/platform/InputDevices.h"
#include "engine/platform/VideoService.h"
#include "engine/render/Screenshot.h"
#include "examples/DemoScene.h"
#include "examples/UiSampleScene.h"

// Exit codes tell callers what failed: 3 for a missing assets folder or a scene that does not
// load, 4 for a window that does not open or a screenshot that cannot be written, 0 otherwise.
int main(int argc, char** argv) {
  CLI::App cli{"Example scenes of the engine, outside the game", "tiltrun-examples"};
  std::string scene, screenshot;
  // Negative means no limit. The option's check rejects negative numbers, so -1 only occurs when
  // --frames is not given.
  long long frames = -1;
  int width = 1280, height = 720;
  bool hidden = false;
  cli.add_option("scene", scene, "Demo or UiSample")->required()->check(CLI::IsMember({examples::DemoScene::kName, examples::UiSampleScene::kName}));
  cli.add_option("--frames", frames, "Exit after N frames")->check(CLI::NonNegativeNumber);
  cli.add_option("--screenshot", screenshot, "Write a PNG of the last frame");
  cli.add_option("--width", width, "Window width")->check(CLI::Range(16, 16384));
  cli.add_option("--height", height, "Window height")->check(CLI::Range(16, 16384));
  cli.add_flag("--hidden", hidden, "Draw offscreen, show no window");
  // The macro returns from main on a bad argument or --help, so nothing below has to cope with
  // half-read options.
  CLI11_PARSE(cli, argc, argv);

  app::RegisterAllTypes();
  engine::Runtime rt;
  app::AddServices(rt);
  examples::DemoScene::Register(rt);
  examples::UiSampleScene::Register(rt);
  const std::string assets = engine::AssetsFolder::Find();
  if (assets.empty()) {
    std::cerr << "tiltrun-examples: no assets folder (for the shaders): set TILTRUN_ASSETS\n";
    return 3;
  }
  engine::Resources::SetRoot(assets);
  engine::Platform::setScreenSize(width, height);

  engine::VideoOptions o;
  o.window.width = width;
  o.window.height = height;
  o.window.hidden = hidden;
  // The last frame is kept only when a screenshot was asked for; LastFrame below depends on this
  // being set before Open.
  o.keepLastFrame = !screenshot.empty();
  o.shaderDir = assets + "/shaders";
  engine::VideoService& video = rt.services().Add<engine::VideoService>();
  std::string error;
  if (!video.Open(o, error)) {
    std::cerr << "tiltrun-examples: no window: " << error << "\n";
    return 4;
  }
  engine::InputDevices devices;  // the close button, when there is a window to close
  // A failed Open here is tolerated: the scene still runs, just without this input source.
  if (!hidden && devices.Open(error)) engine::InputState::Get().AddSource(devices);
  if (!rt.LoadNow(scene, &error)) {
    std::cerr << "tiltrun-examples: " << error << "\n";
    return 3;
  }
  // With --frames 3 the counter runs 0, 1, 2; with --frames 0 the body never runs.
  for (long long frame = 0; frames < 0 || frame < frames; ++frame) {
    // The step is fixed, not measured, so 120 frames are 2 seconds of scene time however long they
    // take to draw.
    rt.Frame(1.0 / 60.0);
    if (engine::Platform::quitRequested() || rt.quitRequested) break;
  }
  int code = 0;
  if (!screenshot.empty()) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    // WritePng runs only if LastFrame filled the buffer. A failure is stored in the code, not
    // returned, so the shutdown below still happens.
    if (!video.LastFrame(rgba, w, h) || !engine::Screenshot::WritePng(screenshot, w, h, rgba, error)) {
      std::cerr << "tiltrun-examples: " << screenshot << ": " << (error.empty() ? "no frame was drawn" : error) << "\n";
      code = 4;
    }
  }
  // The input state is reached globally while the devices are a local of main, so they must be
  // detached before they go. The pointer is null when they were never added, as in a hidden run.
  if (devices.attachedTo()) devices.attachedTo()->RemoveSource(devices);
  devices.Close();
  video.Close();
  return code;
}
