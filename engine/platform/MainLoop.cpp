#include "engine/platform/MainLoop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__
namespace {
std::function<int()>* g_frame = nullptr;

void BrowserFrame() {
  const int code = (*g_frame)();
  if (code < 0) return;
  emscripten_cancel_main_loop();
  delete g_frame;
  g_frame = nullptr;
  emscripten_force_exit(code);
}
}  // namespace

int MainLoop::Run(std::function<int()> frame) {
  g_frame = new std::function<int()>(std::move(frame));
  // 0: the browser's own frame rate; 1: unwind now, RunApp's stack is given up.
  emscripten_set_main_loop(BrowserFrame, 0, 1);
  return 0;  // not reached
}

bool MainLoop::browserPaced() { return true; }
#else
int MainLoop::Run(std::function<int()> frame) {
  int code = -1;
  while ((code = frame()) < 0) {
  }
  return code;
}

bool MainLoop::browserPaced() { return false; }
#endif

}  // namespace engine
