#include "app/lib/App.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <iostream>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "app/lib/Composition.h"
#include "app/lib/EditorLaunch.h"
#include "app/lib/FrameStats.h"
#include "engine/core/AppModule.h"
#include "engine/core/Log.h"
#include "engine/core/OptionChecks.h"
#include "engine/core/Platform.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TimeState.h"
#include "engine/core/Trace.h"
#include "engine/data/AssetsFolder.h"
#include "engine/data/Resources.h"
#include "engine/platform/BrowserInput.h"
#include "engine/platform/MainLoop.h"
#include "engine/ui/Localization.h"

namespace engine {

namespace {
// Far beyond any run (about 500 years at 60 frames a second), far below any wrap-around.
constexpr long long kMaxFrames = 1'000'000'000'000;

// SIGINT and SIGTERM end the run after the current frame, through the same finish (and
// final save) as a normal end; every kind of run, windowed or headless, handles them.
volatile std::sig_atomic_t g_stopSignal = 0;
void OnStopSignal(int sig) { g_stopSignal = sig; }

struct StopSignals {
  struct sigaction oldInt{}, oldTerm{};
  StopSignals() {
    g_stopSignal = 0;
    struct sigaction sa{};
    sa.sa_handler = OnStopSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, &oldInt);
    sigaction(SIGTERM, &sa, &oldTerm);
  }
  ~StopSignals() {
    sigaction(SIGINT, &oldInt, nullptr);
    sigaction(SIGTERM, &oldTerm, nullptr);
  }
};

// What the frames need once RunApp has set up, held on the heap: on the web the browser
// calls each frame after RunApp's own stack is gone.
struct AppRun {
  std::vector<std::unique_ptr<AppModule>> modules;
  AppContext ctx;
  Runtime runtime;
  std::unique_ptr<app::EditorDriver> editorHost;  // --editor with a window: it drives the frames
  StopSignals stopSignals;  // for the whole run, windowed or headless, desktop or web
  std::vector<AppModule*> started;
  long long frames = -1, frame = 0;
  double fixedFrameTime = 0;
  std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
  int traceSink = -1;
  std::unique_ptr<app::FrameStats> stats;  // --stats

  void StopAll() {
    for (auto it = started.rbegin(); it != started.rend(); ++it) (*it)->Stop();
    started.clear();
  }
  // One frame; false once the run is over.
  bool Step() {
    if (frames >= 0 && frame >= frames) return false;
    double dt = fixedFrameTime;
    if (dt <= 0) {
      auto now = std::chrono::steady_clock::now();
      dt = std::chrono::duration<double>(now - last).count();
      last = now;
      if (frame == 0) dt = 1.0 / 60.0;
    }
    ++frame;
    if (stats) stats->BeginFrame();
    if (editorHost)
      editorHost->Frame(dt);
    else
      runtime.Frame(dt);
    if (stats) stats->EndFrame();
    return !(Platform::quitRequested() || runtime.quitRequested || g_stopSignal);
  }
  int Finish() {
    int exitCode = 0;
    for (auto* m : started) m->Finish(ctx);
    if (ctx.exitNow >= 0) exitCode = ctx.exitNow;
    if (!runtime.dataFault.empty()) {
      std::cerr << "tiltrun: " << runtime.dataFault << "\n";
      if (exitCode == 0) exitCode = 3;
    }
    editorHost.reset();
    if (g_stopSignal) {
      std::cerr << "tiltrun: stopped by " << (g_stopSignal == SIGINT ? "SIGINT" : "SIGTERM") << " after saving\n";
      if (ctx.exitNow < 0) exitCode = 128 + g_stopSignal;
    }
    StopAll();
    if (traceSink >= 0) Log::RemoveSink(traceSink);
    if (stats) std::cout << stats->Json() << std::endl;
    return exitCode;
  }
};
}  // namespace

int RunApp(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return RunApp(args);
}

int RunApp(const std::vector<std::string>& argsIn) {
  CLI::App cli{"Tiltrun - roll the ball through the levels against the clock", "tiltrun"};
  cli.set_version_flag("--version", std::string("tiltrun ") + TILTRUN_VERSION);
  std::string scene;
  bool headless = false, listScenes = false, trace = false, editor = false, stats = false;
  long long frames = -1;
  double fixedFrameTime = 0;
  long long seed = -1;
  std::string platform = "desktop";
  std::string assets;
  // Every value is checked as text first, so one message names the allowed range and
  // nothing wraps or is cut to fit its type.
  auto checked = [](OptionCheck c) { return CLI::Validator([c](std::string& v) { return c(v); }, ""); };
  const double maxFrameTime = TimeState{}.maximumDeltaTime;
  cli.add_option("--scene", scene, "Scene to start in (default: build index 0)")->check(checked(OptionChecks::NotEmpty("a scene name")));
  cli.add_flag("--headless", headless, "No window, no audio device, no GPU");
  cli.add_option("--frames", frames, "Exit after N frames")->check(checked(OptionChecks::WholeNumber(0, kMaxFrames)));
  cli.add_option("--fixed-frame-time", fixedFrameTime,
                 "Every frame advances exactly S seconds (at most " + OptionChecks::Short(maxFrameTime) + ", the longest frame the game takes)")
      ->check(checked(OptionChecks::Number(0, maxFrameTime, true)));
  cli.add_option("--seed", seed, "Seed of the random source (0 to 4294967295)")->check(checked(OptionChecks::WholeNumber(0, UINT32_MAX)));
  cli.add_flag("--list-scenes", listScenes, "Print the build list, index 0 first, and exit");
  cli.add_flag("--trace", trace, "JSON lines on stdout: scene loads, log lines, published changes");
  cli.add_flag("--stats", stats,
               "At exit, one JSON line on stdout: frames, mean, median, 95th and 99th percentile frame time (ms), "
               "main-thread CPU ms per frame, peak memory (MiB)");
  cli.add_option("--platform", platform, "Platform to act as")->check(CLI::IsMember({"desktop", "mobile", "console"}));
  cli.add_flag("--editor", editor, "Authoring mode: the level editor on the scene (headless: gizmos only)");
  std::string select;
  cli.add_option("--select", select, "With --editor: the object selected at start (\"Segment1/Checkpoint1\")");
  cli.add_option("--assets", assets, "Folder of scenes, templates and resources")->check(CLI::ExistingDirectory);

  app::RegisterAllTypes();
  auto run = std::make_unique<AppRun>();
  std::vector<std::unique_ptr<AppModule>>& modules = run->modules;
  for (const app::ModuleEntry& m : app::Modules()) modules.push_back(m.make());
  AppContext& ctx = run->ctx;
  std::map<std::string, std::vector<std::string>> moduleValues;
  std::map<std::string, bool> moduleFlags;
  for (auto& m : modules)
    for (const OptionSpec& o : m->Options()) {
      if (o.takesValue) {
        auto* opt = cli.add_option(o.name, moduleValues[o.name], o.help);
        if (!o.repeatable) opt->expected(1);
        if (o.check) opt->check(checked(o.check));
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

  Runtime& runtime = run->runtime;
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
  if (buildList.empty()) {
    // Only a folder given by --assets or TILTRUN_ASSETS gets here: the search wants the list.
    std::cerr << "tiltrun: " << assets << "/build.json: missing: an assets folder lists its scenes there ({\"scenes\": [...]}, index 0 opens first)\n";
    return 3;
  }
  runtime.SetBuildList(buildList);
  if (listScenes) {
    for (auto& s : runtime.buildList()) std::cout << s << "\n";
    return 0;
  }

  Trace::setEnabled(trace);
  int& traceSink = run->traceSink;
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

  std::vector<AppModule*>& started = run->started;
  auto stopAll = [&run] { run->StopAll(); };
  // The page's language stands in for the system locale (the UI module reads it).
  if (const std::string page = BrowserInput::Locale(); !page.empty()) Localization::SetSystemLocale(page);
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
  std::unique_ptr<app::EditorDriver>& editorHost = run->editorHost;
  if (editor && !headless) {
    editorHost = app::OpenEditor(runtime, scene, select, error);
    if (!editorHost) {
      std::cerr << "tiltrun: " << error << "\n";
      stopAll();
      return 3;
    }
  } else if (!runtime.LoadNow(scene, &error)) {
    std::cerr << "tiltrun: " << error << "\n";
    stopAll();
    return 3;
  }

  run->frames = frames;
  if (stats) run->stats = std::make_unique<app::FrameStats>();
  run->fixedFrameTime = fixedFrameTime;
  run->last = std::chrono::steady_clock::now();
  // The desktop loops here; the browser calls the frames itself (and RunApp never
  // returns there: the page's runtime ends with Finish's code).
  return MainLoop::Run([run = std::shared_ptr<AppRun>(std::move(run))] { return run->Step() ? -1 : run->Finish(); });
}

}  // namespace engine
