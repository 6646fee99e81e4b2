#include "engine/core/Platform.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
// Process-wide, not per run: these are facts about the device and the program (set from
// the command line, by a test, or by the window backend) that hold before the first
// runtime exists and stay true for every run after it.
struct PlatformFacts {
  PlatformKind kind = PlatformKind::Desktop;
  bool editor = false;
  bool headless = false;
  bool quit = false;
  int development = -1;  // -1: follow the build
  int width = 1280, height = 720;
  float density = 1.f;
  std::function<bool(const std::string&)> opener;
};
PlatformFacts& ProcessPlatform() {
  static PlatformFacts facts;
  return facts;
}
}  // namespace

PlatformKind Platform::kind() { return ProcessPlatform().kind; }
void Platform::setKind(PlatformKind k) { ProcessPlatform().kind = k; }
bool Platform::isEditor() { return ProcessPlatform().editor; }
void Platform::setEditor(bool v) { ProcessPlatform().editor = v; }
bool Platform::isDevelopmentBuild() {
  if (ProcessPlatform().development >= 0) return ProcessPlatform().development == 1;
#ifdef TILTRUN_DEVELOPMENT
  return true;
#else
  return ProcessPlatform().editor;
#endif
}
void Platform::setDevelopmentBuild(bool v) { ProcessPlatform().development = v ? 1 : 0; }
void Platform::ResetDevelopmentBuild() { ProcessPlatform().development = -1; }
bool Platform::headless() { return ProcessPlatform().headless; }
void Platform::setHeadless(bool v) { ProcessPlatform().headless = v; }
int Platform::screenWidth() { return ProcessPlatform().width; }
int Platform::screenHeight() { return ProcessPlatform().height; }
void Platform::setScreenSize(int w, int h) {
  ProcessPlatform().width = w > 0 ? w : 1;
  ProcessPlatform().height = h > 0 ? h : 1;
}
float Platform::density() { return ProcessPlatform().density; }
void Platform::setDensity(float d) { ProcessPlatform().density = d > 0.f && d < 100.f ? d : 1.f; }
void Platform::Quit() { ProcessPlatform().quit = true; }
bool Platform::quitRequested() { return ProcessPlatform().quit; }
void Platform::ClearQuit() { ProcessPlatform().quit = false; }
std::function<bool(const std::string&)>& Platform::urlOpener() { return ProcessPlatform().opener; }

bool Platform::OpenURL(const std::string& url) {
  if (url.rfind("https://", 0) != 0 || url.find_first_of(" \t\r\n\"'`$;|&<>\\") != std::string::npos) {
    Log::Error("Refused to open a page that is not a plain https address: " + url);
    return false;
  }
  if (!ProcessPlatform().opener) {
    Log::Info("Open page: " + url);
    return true;
  }
  return ProcessPlatform().opener(url);
}

}  // namespace engine
