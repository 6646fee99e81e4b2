// Joins the window and renderer to the executable: --screenshot, --width, --height,
// --fps-cap, --fullscreen, --msaa, --gles, --density. Headless runs open nothing unless a
// screenshot is asked for; then they draw offscreen.
#include <SDL.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/AppModule.h"
#include "engine/platform/PlatformModules.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Runtime.h"
#include "engine/render/Screenshot.h"
#include "engine/platform/VideoService.h"

namespace engine {

namespace {

// Leaves out alone when the option is absent, so the default already stored there survives:
// without --width the window stays 1280 wide. On bad text it fills error and returns false, again
// without touching out.
bool ParseCount(const AppContext& ctx, const std::string& name, int min, int max, int& out, std::string& error) {
  if (!ctx.Has(name)) return true;
  const std::string text = ctx.Get(name);
  size_t used = 0;
  long v = 0;
  try {
    v = std::stol(text, &used);
  } catch (...) {
    // stol throws when there are no digits or the number does not fit a long. Zero characters used
    // then fails the length test below for any text that is not empty.
    used = 0;
  }
  // stol stops at the first character it cannot read, so the count has to cover the whole text:
  // "12px" uses 2 of 4 characters and is refused. Empty text needs its own test, since there 0
  // used equals size 0.
  if (used != text.size() || text.empty() || v < min || v > max) {
    error = "option " + name + ": '" + text + "' is not a whole number from " + std::to_string(min) + " to " + std::to_string(max);
    return false;
  }
  out = static_cast<int>(v);
  return true;
}

// Shared by the option's check, its help text and ParseDensity. Zero lies outside the range, which
// leaves a density of 0 free to mean that the option was not given.
constexpr double kMinDensity = 0.5, kMaxDensity = 8;

bool ParseDensity(const AppContext& ctx, float& out, std::string& error) {
  if (!ctx.Has("--density")) return true;
  const std::string text = ctx.Get("--density");
  size_t used = 0;
  double v = 0;
  try {
    v = std::stod(text, &used);
  } catch (...) {
    used = 0;
  }
  // Written as a negated range test so that NaN, which stod accepts as text, fails it too; v < min
  // || v > max would let it through.
  if (used != text.size() || text.empty() || !(v >= kMinDensity && v <= kMaxDensity)) {
    error = "option --density: '" + text + "' is not a number from " + OptionChecks::Short(kMinDensity) + " to " + OptionChecks::Short(kMaxDensity);
    return false;
  }
  out = static_cast<float>(v);
  return true;
}

// Checked before the run, so a screenshot that cannot be written fails at once.
std::string WritablePath(const std::string& path) {
  // An empty result means the path can be used; other text is the reason it cannot.
  if (path.empty()) return "needs a file path";
  struct stat st{};
  if (::stat(path.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) return "'" + path + "' is not a regular file";
    return ::access(path.c_str(), W_OK) == 0 ? "" : "'" + path + "' cannot be written: " + std::strerror(errno);
  }
  // The file does not exist yet, so its folder decides. "shot.png" checks ".", "/shot.png" checks
  // "/" and "out/shot.png" checks "out". The folder must already be there, as nothing here creates
  // it.
  const size_t slash = path.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return "'" + path + "' cannot be written: no folder '" + dir + "'";
  return ::access(dir.c_str(), W_OK) == 0 ? "" : "'" + path + "' cannot be written: " + std::strerror(errno);
}

// Start turns the options into VideoOptions and opens the service, Finish saves the frame that the
// service kept, and Stop closes it. m_video stays null in a headless run without a screenshot, so
// the later steps test it first.
class VideoModule : public AppModule {
 public:
  std::vector<OptionSpec> Options() const override {
    using namespace OptionChecks;
    return {{"--screenshot", "Write a PNG of the last frame to PATH (renders offscreen when headless)", true, false, WritablePath},
            {"--width", "Window width in pixels (default 1280)", true, false, WholeNumber(16, 16384)},
            {"--height", "Window height in pixels (default 720)", true, false, WholeNumber(16, 16384)},
            {"--fps-cap", "Hold the frame rate to at most N frames per second", true, false, WholeNumber(1, 1000)},
            {"--msaa", "Multisample anti-aliasing samples: 0, 2, 4 or 8 (default: the quality setting)", true, false, OneOf({0, 2, 4, 8})},
            {"--fullscreen", "Start in full screen", false},
            {"--gles", "Prefer an OpenGL ES 3.0 context", false},
            {"--whole-meshes", "Draw every mesh whole, with every shadow lookup (the reference the faster drawing in pieces is checked against)", false},
            {"--density", "Screen pixels per dp, " + Short(kMinDensity) + " to " + Short(kMaxDensity) +
                              " (default: the display's; phones lay out their targets at 48 dp with it)",
             true, false, Number(kMinDensity, kMaxDensity, false)}};
  }

  bool Start(AppContext& ctx, std::string& error) override {
    Runtime& rt = Runtime::Get();
    VideoOptions o;
    if (!ParseCount(ctx, "--width", 16, 16384, o.window.width, error)) return false;
    if (!ParseCount(ctx, "--height", 16, 16384, o.window.height, error)) return false;
    if (!ParseCount(ctx, "--fps-cap", 1, 1000, o.fpsCap, error)) return false;
    if (!ParseCount(ctx, "--msaa", 0, 16, o.window.msaaSamples, error)) return false;
    // With --msaa given, the window itself gets the samples; otherwise the service overrides the
    // default of 4 with 0.
    o.qualityAntiAliasing = !ctx.Has("--msaa");
    o.window.fullscreen = ctx.Has("--fullscreen");
    o.window.preferGles = ctx.Has("--gles");
    o.wholeMeshes = ctx.Has("--whole-meshes");
    if (!ParseDensity(ctx, o.density, error)) return false;
    // Set before the headless return below, so layout code has a density and a screen size even
    // when no window opens. If one does, VideoService::Open replaces both with measured values,
    // except a density given by option.
    Platform::setDensity(o.density > 0.f ? o.density : 1.f);
    Platform::setScreenSize(o.window.width, o.window.height);
    m_screenshot = ctx.Get("--screenshot");
    if (ctx.Has("--screenshot") && m_screenshot.empty()) {
      error = "option --screenshot: needs a file path";
      return false;
    }
    if (ctx.headless && m_screenshot.empty()) return true;  // no window, no GPU
    if (!ctx.headless) Platform::urlOpener() = [](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; };
    o.window.hidden = ctx.headless;
    // The screenshot is written only in Finish, after the last frame has been swapped away, so the
    // service has to keep a copy of each frame as it goes.
    o.keepLastFrame = !m_screenshot.empty();
    o.shaderDir = ctx.assetsDir + "/shaders";
    m_video = &rt.services().Add<VideoService>();
    if (!m_video->Open(o, error)) {
      error = "no window: " + error;
      return false;
    }
    Log::Info("Renderer: " + m_video->description());
    return true;
  }

  void Finish(AppContext& ctx) override {
    if (m_screenshot.empty()) return;
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    std::string error;
    // LastFrame fails when no frame was presented or none could be read back. Either failure here
    // sets exit code 4.
    if (!m_video || !m_video->LastFrame(rgba, w, h)) {
      Log::Error(m_screenshot + ": no frame was drawn to take the screenshot from");
      ctx.exitNow = 4;
      return;
    }
    if (!Screenshot::WritePng(m_screenshot, w, h, rgba, error)) {
      Log::Error(error);
      ctx.exitNow = 4;
    }
  }

  void Stop() override {
    // Clears the opener that Start installed in windowed runs. The service is closed but not
    // deleted, because the runtime owns it; dropping the pointer keeps a second Stop from reaching
    // it.
    Platform::urlOpener() = nullptr;
    if (m_video) m_video->Close();
    m_video = nullptr;
  }

 private:
  VideoService* m_video = nullptr;  // owned by the runtime
  std::string m_screenshot;
};


}  // namespace

std::unique_ptr<AppModule> MakeVideoModule() { return std::make_unique<VideoModule>(); }

}  // namespace engine
