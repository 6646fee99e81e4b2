#pragma once
#include <functional>

namespace engine {

// Who drives the frames. On the desktop, a plain loop; in the browser, the page's
// animation frames (a blocking loop would freeze the page), so Run never returns there
// and the page's runtime ends with the exit code instead.
class MainLoop {
 public:
  // frame runs one frame and returns -1 to go on, or the exit code once the run is over.
  static int Run(std::function<int()> frame);
  // True where the browser paces the frames: nothing may sleep to wait for vsync.
  static bool browserPaced();
};

}  // namespace engine
