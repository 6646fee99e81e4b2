#include "app/lib/App.h"

#include <chrono>
#include <cstdio>
#include <iostream>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "app/lib/Composition.h"
#include "editor/EditorHost.h"
#include "engine/core/AppModule.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Trace.h"
#include "engine/data/AssetsFolder.h"
#include "engine/data/Resources.h"

namespace engine {

int RunApp(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return RunApp(args);
}

int RunApp(const std::vector<std::string>& argsIn) {
  CLI::App cli{"Tiltrun - roll the ball through the levels against the clock", "tiltrun"};
  cli.set_version_flag("--version", std::string("tiltrun ") + TILTRUN_VERSION);
  std::string scene;
  bool headless = false, listScenes = false, trace = false, editor = false;
  long long frames = -1;
  double fixedFrameTime = 0;
  long long seed = -1;
  std::string platform = "desktop";
  std::string assets;
  cli.add_option("--scene", scene, "Scene to start in (default: build index 0)");
  cli.add_flag("--headless", headless, "No window, no audio device, no GPU");
  cli.add_option("--frames", frames, "Exit after N frames")->check(CLI::NonNegativeNumber);
  cli.add_option("--fixed-frame-time", fixedFrameTime, "Every frame advances exactly S seconds")->check(CLI::PositiveNumber);
  cli.add_option("--seed", seed, "Seed of the random source")->check(CLI::NonNegativeNumber);
  cli.add_flag("--list-scenes", listScenes, "Print the build list, index 0 first, and exit");
  cli.add_flag("--trace", trace, "JSON lines on stdout: scene loads, log lines, published changes");
  cli.add_option("--platform", platform, "Platform to act as")->check(CLI::IsMember({"desktop", "mobile", "console"}));
  cli.add_flag("--editor", editor, "Authoring mode: the level editor on the scene (headless: gizmos only)");
  std::string select;
  cli.add_option("--select", select, "With --editor: the object selected at start (\"Segment1/Checkpoint1\")");
  cli.add_option("--assets", assets, "Folder of scenes, templates and resources")->check(CLI::ExistingDirectory);

  app::RegisterAllTypes();
  std::vector<std::unique_ptr<AppModule>> modules;
  for (const app::ModuleEntry& m : app::Modules()) modules.push_back(m.make());
  AppContext ctx;
  std::map<std::string, std::vector<std::string>> moduleValues;
  std::map<std::string, bool> moduleFlags;
  for (auto& m : modules)
    for (const OptionSpec& o : m->Options()) {
      if (o.takesValue) {
        auto* opt = cli.add_option(o.name, moduleValues[o.name], o.help);
        if (!o.repeatable) opt->expected(1);
      } else {
        cli.add_flag(o.name, moduleFlags[o.name], o.help);
      }
    }

  std::vector<std::string> args(argsIn.rbegin(), argsIn.rend());  // CLI11 takes them reversed
  try {
    cli.parse(args);
  } catch (const CLI::CallForHelp& e) {
    std::cout << cli.help();
    return 0;
  } catch (const CLI::CallForVersion& e) {
    std::cout << cli.version() << "\n";
    return 0;
  } catch (const CLI::ParseError& e) {
    std::string what = e.what();
    std::cerr << "tiltrun: " << what << " (see --help)\n";
    return 2;
  }
  for (auto& [k, v] : moduleValues)
    if (!v.empty()) ctx.options[k] = v;
  for (auto& [k, v] : moduleFlags)
    if (v) ctx.options[k] = {""};
  assets = AssetsFolder::Find(assets);
  if (assets.empty()) {
    std::string looked;
    for (const std::string& c : AssetsFolder::Candidates(AssetsFolder::Executable())) looked += (looked.empty() ? "" : ", ") + c;
    std::cerr << "tiltrun: no assets folder: give --assets DIR or set TILTRUN_ASSETS (looked for build.json in " << looked << ")\n";
    return 3;
  }
  ctx.headless = headless;
  ctx.assetsDir = assets;

  Runtime runtime;
  app::AddServices(runtime);
  Platform::setHeadless(headless);
  Platform::setEditor(editor);
  Platform::setKind(platform == "mobile" ? PlatformKind::Mobile : platform == "console" ? PlatformKind::Console : PlatformKind::Desktop);
  Platform::ClearQuit();
  if (seed >= 0) Random::InitState(static_cast<uint32_t>(seed));

  std::string error;
  std::vector<std::string> buildList;
  if (!Resources::ReadBuildList(assets, buildList, error)) {
    std::cerr << "tiltrun: " << error << "\n";
    return 3;
  }
  if (!buildList.empty()) runtime.SetBuildList(buildList);
  if (runtime.buildList().empty()) {
    // No build list: a single empty scene keeps the executable usable.
    runtime.RegisterSceneBuilder("Empty", [] {});
    runtime.SetBuildList({"Empty"});
  }
  if (listScenes) {
    for (auto& s : runtime.buildList()) std::cout << s << "\n";
    return 0;
  }

  Trace::setEnabled(trace);
  int traceSink = -1;
  if (trace) {
    Log::SetQuiet(true);
    traceSink = Log::AddSink([](const LogEntry& e) {
      nlohmann::json j{{"event", "log"}, {"level", Log::LevelName(e.level)}, {"message", e.message}};
      if (!e.context.empty()) j["context"] = e.context;
      Trace::Emit(j);
    });
  }
  runtime.sceneLoaded.Add([](Scene s, int) {
    Trace::Emit({{"event", "sceneLoaded"}, {"scene", s.name()}, {"buildIndex", s.buildIndex()}});
  });

  int exitCode = 0;
  std::vector<AppModule*> started;
  auto stopAll = [&] {
    for (auto it = started.rbegin(); it != started.rend(); ++it) (*it)->Stop();
    started.clear();
  };
  for (auto& m : modules) {
    if (!m->Start(ctx, error)) {
      std::cerr << "tiltrun: " << error << "\n";
      stopAll();
      return 3;
    }
    started.push_back(m.get());
    if (ctx.exitNow >= 0) {
      stopAll();
      return ctx.exitNow;
    }
  }

  if (scene.empty()) scene = ctx.startScene;
  if (scene.empty()) scene = runtime.buildList().front();
  if (fixedFrameTime <= 0) fixedFrameTime = ctx.frameTime;
  // With a window, --editor opens the scene in the level editor; headless it only shows gizmos.
  std::unique_ptr<editor::EditorHost> editorHost;
  if (editor && !headless) {
    editorHost = std::make_unique<editor::EditorHost>(runtime);
    if (!editorHost->Open(scene, error)) {
      std::cerr << "tiltrun: " << error << "\n";
      stopAll();
      return 3;
    }
    if (!select.empty() && !editorHost->Select(select)) std::cerr << "tiltrun: --select: no object " << select << "\n";
  } else if (!runtime.LoadNow(scene, &error)) {
    std::cerr << "tiltrun: " << error << "\n";
    stopAll();
    return 3;
  }

  using clock = std::chrono::steady_clock;
  auto last = clock::now();
  for (long long frame = 0; frames < 0 || frame < frames; ++frame) {
    double dt = fixedFrameTime;
    if (dt <= 0) {
      auto now = clock::now();
      dt = std::chrono::duration<double>(now - last).count();
      last = now;
      if (frame == 0) dt = 1.0 / 60.0;
    }
    if (editorHost)
      editorHost->Frame(dt);
    else
      runtime.Frame(dt);
    if (Platform::quitRequested() || runtime.quitRequested) break;
  }
  for (auto* m : started) m->Finish(ctx);
  if (ctx.exitNow >= 0) exitCode = ctx.exitNow;
  editorHost.reset();
  stopAll();
  if (traceSink >= 0) Log::RemoveSink(traceSink);
  return exitCode;
}

}  // namespace engine
