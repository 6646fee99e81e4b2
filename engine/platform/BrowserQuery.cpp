// The page's view into the running game, for its browser tests and tools: where an
// object of the loaded scenes is, and where a control is on the screen. Only in the web
// build.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdio>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

// "[x,y,z]" of the object at PATH, or "null" when there is none. The text lives until
// the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* TiltrunWebPosition(const char* path) {
  static std::string text;
  engine::GameObject* go = engine::Find(path ? path : "");
  if (!go) return text = "null", text.c_str();
  const engine::Vec3 p = go->transform()->position();
  char buf[96];
  std::snprintf(buf, sizeof buf, "[%.4f,%.4f,%.4f]", p.x, p.y, p.z);
  return (text = buf).c_str();
}

// "[x,y]" of the middle of the UI element at PATH in CSS pixels from the canvas's top
// left (what a tap needs), or "null" when there is none or it is not a UI element.
extern "C" EMSCRIPTEN_KEEPALIVE const char* TiltrunWebScreenRect(const char* path) {
  static std::string text;
  engine::GameObject* go = engine::Find(path ? path : "");
  auto* rt = go ? go->GetComponent<engine::RectTransform>() : nullptr;
  if (!rt) return text = "null", text.c_str();
  const engine::UiRect r = rt->worldRect();  // drawable pixels, origin bottom left
  const double x = r.x + r.width / 2, y = r.y + r.height / 2;
  const double cx = EM_ASM_DOUBLE({ const c = Module.canvas; return $0 * c.clientWidth / c.width; }, x);
  const double cy = EM_ASM_DOUBLE({ const c = Module.canvas; return (c.height - $0) * c.clientHeight / c.height; }, y);
  char buf[64];
  std::snprintf(buf, sizeof buf, "[%.1f,%.1f]", cx, cy);
  return (text = buf).c_str();
}
#endif
