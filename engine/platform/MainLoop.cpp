#include "engine/platform/MainLoop.h"

#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "engine/data/PlayerPrefs.h"
#endif

namespace engine {

#ifdef __EMSCRIPTEN__
namespace {
std::function<int()>* g_frame = nullptr;

// The page keeps the preferences in its storage (web/storage.js).
void MirrorPrefs() {
  const std::string dir = PlayerPrefs::directory();
  EM_ASM({ if (Module.tiltrunMirror) Module.tiltrunMirror(UTF8ToString($0)); }, dir.c_str());
}

void BrowserFrame() {
  const int code = (*g_frame)();
  MirrorPrefs();
  if (code < 0) return;
  emscripten_cancel_main_loop();
  delete g_frame;
  g_frame = nullptr;
  emscripten_force_exit(code);
}
}  // namespace

int MainLoop::Run(std::function<int()> frame) {
  // Under node (the headless runs) no page waits for the frames: run them all at once.
  if (EM_ASM_INT({ return typeof window === 'undefined'; })) {
    int code = -1;
    while ((code = frame()) < 0) {
    }
    return code;
  }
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
