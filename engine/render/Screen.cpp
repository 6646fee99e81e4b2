#include "engine/render/Screen.h"

#include "engine/core/Platform.h"

namespace engine {

namespace {
struct State {
  bool fullScreen = false;
  int targetFrameRate = -1;
  int vSyncCount = 1;
  float dpi = 96.f;
  unsigned version = 0;
  int reqW = 0, reqH = 0;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

int Screen::width() { return Platform::screenWidth(); }
int Screen::height() { return Platform::screenHeight(); }
bool Screen::fullScreen() { return S().fullScreen; }
void Screen::setFullScreen(bool on) {
  if (S().fullScreen == on) return;
  S().fullScreen = on;
  ++S().version;
}
void Screen::SetResolution(int w, int h, bool fs) {
  S().reqW = w > 0 ? w : 0;
  S().reqH = h > 0 ? h : 0;
  S().fullScreen = fs;
  ++S().version;
}
int Screen::targetFrameRate() { return S().targetFrameRate; }
void Screen::setTargetFrameRate(int fps) { S().targetFrameRate = fps > 0 ? fps : -1; }
int Screen::vSyncCount() { return S().vSyncCount; }
void Screen::setVSyncCount(int n) {
  S().vSyncCount = n > 0 ? 1 : 0;
  ++S().version;
}
float Screen::dpi() { return S().dpi; }
void Screen::setDpi(float d) { S().dpi = d > 0 ? d : 96.f; }
unsigned Screen::requestVersion() { return S().version; }
int Screen::requestedWidth() { return S().reqW; }
int Screen::requestedHeight() { return S().reqH; }

}  // namespace engine
