/*
 * Answers for the display size straight from Platform and keeps the other settings in the current
 * runtime's ScreenRequests. Comparing requestVersion with the last value seen tells a backend that
 * size, full screen or vsync was asked for; frame rate and dpi change without moving it.
 */
#include "engine/render/Screen.h"

#include "engine/core/Platform.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {
ScreenRequests& Requests() { return ScreenRequests::Current(); }
}  // namespace

ScreenRequests& ScreenRequests::Current() { return Runtime::Get().services().Add<ScreenRequests>(); }

int Screen::width() { return Platform::screenWidth(); }
int Screen::height() { return Platform::screenHeight(); }
bool Screen::fullScreen() { return Requests().fullScreen; }
void Screen::setFullScreen(bool on) {
  if (Requests().fullScreen == on) return;
  Requests().fullScreen = on;
  ++Requests().version;
}
// Bumps the version even when the values repeat, unlike setFullScreen. Sizes of zero or less
// become 0 (keep): (-1, 720) is stored as 0 x 720.
void Screen::SetResolution(int w, int h, bool fs) {
  Requests().width = w > 0 ? w : 0;
  Requests().height = h > 0 ? h : 0;
  Requests().fullScreen = fs;
  ++Requests().version;
}
int Screen::targetFrameRate() { return Requests().targetFrameRate; }
void Screen::setTargetFrameRate(int fps) { Requests().targetFrameRate = fps > 0 ? fps : -1; }
int Screen::vSyncCount() { return Requests().vSyncCount; }
void Screen::setVSyncCount(int n) {
  Requests().vSyncCount = n > 0 ? 1 : 0;
  ++Requests().version;
}
float Screen::dpi() { return Requests().dpi; }
void Screen::setDpi(float d) { Requests().dpi = d > 0 ? d : 96.f; }
unsigned Screen::requestVersion() { return Requests().version; }
int Screen::requestedWidth() { return Requests().width; }
int Screen::requestedHeight() { return Requests().height; }

}  // namespace engine
