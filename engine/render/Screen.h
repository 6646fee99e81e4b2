#pragma once
#include "engine/core/Service.h"

namespace engine {

// The window requests of one run (size, full screen, pacing), owned by its runtime: a
// new runtime asks for nothing until it is told to.
struct ScreenRequests final : Service {
  bool fullScreen = false;
  int targetFrameRate = -1;
  int vSyncCount = 1;
  float dpi = 96.f;
  unsigned version = 0;
  int width = 0, height = 0;

  // The current runtime's, made on first use.
  static ScreenRequests& Current();
};

// The display as the game sees it: size (Platform::screenWidth/Height), full screen,
// resolution requests and frame pacing. Requests are applied by the window backend at
// the next frame; without a window they are only remembered.
class Screen {
 public:
  static int width();
  static int height();
  static bool fullScreen();
  static void setFullScreen(bool on);
  // Asks for a window (or full-screen mode) of this size in pixels.
  static void SetResolution(int width, int height, bool fullScreen);
  // Frames per second the loop is held to; -1 runs free (vsync still applies).
  static int targetFrameRate();
  static void setTargetFrameRate(int fps);
  // 0 off, 1 every vertical blank.
  static int vSyncCount();
  static void setVSyncCount(int n);
  // Pixels per inch reported by the display (96 when unknown).
  static float dpi();
  static void setDpi(float dpi);

  // For the backend: bumped on every request; the last requested size (0 = keep).
  static unsigned requestVersion();
  static int requestedWidth();
  static int requestedHeight();
};

}  // namespace engine
