#include "engine/platform/BrowserInput.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>

#include "engine/input/InputState.h"
#endif

namespace engine {

#ifdef __EMSCRIPTEN__
namespace {
bool g_open = false;
bool g_answered = false;

EM_BOOL OnMotion(int, const EmscriptenDeviceMotionEvent* e, void*) {
  // Browsers without a sensor send events with no data (or none at all); missing values
  // arrive as NaN. (supportedFields is never filled in by this emscripten.)
  const double x = e->accelerationIncludingGravityX, y = e->accelerationIncludingGravityY, z = e->accelerationIncludingGravityZ;
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z) || (x == 0 && y == 0 && z == 0)) return EM_FALSE;
  g_answered = true;
  // The browser reports m/s² with gravity pointing away from the ground (+z face up),
  // as SDL's sensors do; the engine reads units of gravity with a face-up phone at z = -1.
  constexpr double kGravity = 9.80665;
  InputState::Get().InjectAcceleration(Vec3(static_cast<float>(-x / kGravity), static_cast<float>(-y / kGravity),
                                            static_cast<float>(-z / kGravity)));
  return EM_FALSE;
}
}  // namespace

void BrowserInput::Open() {
  if (g_open) return;
  g_open = true;
  emscripten_set_devicemotion_callback(nullptr, EM_FALSE, OnMotion);
}

void BrowserInput::Close() {
  if (!g_open) return;
  g_open = false;
  emscripten_set_devicemotion_callback(nullptr, EM_FALSE, nullptr);
}

bool BrowserInput::sensorAnswered() { return g_answered; }

std::string BrowserInput::Locale() {
  // Under node (the headless runs) there is no navigator: the environment's LANG decides.
  const char* lang = emscripten_run_script_string("(typeof navigator !== 'undefined' && navigator.language) || ''");
  return lang ? lang : "";
}
#else
void BrowserInput::Open() {}
void BrowserInput::Close() {}
bool BrowserInput::sensorAnswered() { return false; }
std::string BrowserInput::Locale() { return ""; }
#endif

}  // namespace engine

#ifdef __EMSCRIPTEN__
// The page's back button (web/page/shell.js): the game's back key, pressed and let go.
extern "C" EMSCRIPTEN_KEEPALIVE void TiltrunWebBack() {
  engine::InputState::Get().InjectKey(engine::KeyCode::Escape, true);
  engine::InputState::Get().InjectKey(engine::KeyCode::Escape, false);
}
#endif
