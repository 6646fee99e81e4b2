#include "engine/core/Platform.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
struct PlatformState {
  PlatformKind kind = PlatformKind::Desktop;
  bool editor = false;
  bool headless = false;
  bool quit = false;
  int development = -1;  // -1: follow the build
  int width = 1280, height = 720;
  std::function<bool(const std::string&)> opener;
};
PlatformState& S() {
  static PlatformState s;
  return s;
}
}  // namespace

PlatformKind Platform::kind() { return S().kind; }
void Platform::setKind(PlatformKind k) { S().kind = k; }
bool Platform::isEditor() { return S().editor; }
void Platform::setEditor(bool v) { S().editor = v; }
bool Platform::isDevelopmentBuild() {
  if (S().development >= 0) return S().development == 1;
#ifdef TILTRUN_DEVELOPMENT
  return true;
#else
  return S().editor;
#endif
}
void Platform::setDevelopmentBuild(bool v) { S().development = v ? 1 : 0; }
void Platform::ResetDevelopmentBuild() { S().development = -1; }
bool Platform::headless() { return S().headless; }
void Platform::setHeadless(bool v) { S().headless = v; }
int Platform::screenWidth() { return S().width; }
int Platform::screenHeight() { return S().height; }
void Platform::setScreenSize(int w, int h) {
  S().width = w > 0 ? w : 1;
  S().height = h > 0 ? h : 1;
}
void Platform::Quit() { S().quit = true; }
bool Platform::quitRequested() { return S().quit; }
void Platform::ClearQuit() { S().quit = false; }
std::function<bool(const std::string&)>& Platform::urlOpener() { return S().opener; }

bool Platform::OpenURL(const std::string& url) {
  if (url.rfind("https://", 0) != 0 || url.find_first_of(" \t\r\n\"'`$;|&<>\\") != std::string::npos) {
    Log::Error("Refused to open a page that is not a plain https address: " + url);
    return false;
  }
  if (!S().opener) {
    Log::Info("Open page: " + url);
    return true;
  }
  return S().opener(url);
}

}  // namespace engine
