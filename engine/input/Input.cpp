#include "engine/input/Input.h"

#include <set>

#include "engine/core/Log.h"
#include "engine/input/InputState.h"

namespace engine {

namespace {
const InputState& S() {
  InputState& s = InputState::Get();
  s.EnsureAttached();
  return s;
}
}  // namespace

bool Input::GetKey(KeyCode key) { return S().Key(key); }
bool Input::GetKeyDown(KeyCode key) { return S().KeyDown(key); }
bool Input::GetKeyUp(KeyCode key) { return S().KeyUp(key); }
bool Input::anyKey() { return S().anyKey(); }
bool Input::anyKeyDown() { return S().anyKeyDown(); }
bool Input::GetMouseButton(int button) { return S().MouseButton(button); }
bool Input::GetMouseButtonDown(int button) { return S().MouseButtonDown(button); }
bool Input::GetMouseButtonUp(int button) { return S().MouseButtonUp(button); }
Vec2 Input::mousePosition() { return S().mousePosition(); }
Vec2 Input::mouseScrollDelta() { return S().mouseScrollDelta(); }

static bool KnownAxis(const std::string& axis) {
  if (S().HasAxis(axis)) return true;
  static std::set<std::string> reported;
  if (reported.insert(axis).second) Log::Error("Input axis \"" + axis + "\" is not set up (known: Horizontal, Vertical)");
  return false;
}

float Input::GetAxis(const std::string& axis) { return KnownAxis(axis) ? S().Axis(axis) : 0.f; }
float Input::GetAxisRaw(const std::string& axis) { return KnownAxis(axis) ? S().AxisRaw(axis) : 0.f; }

int Input::touchCount() { return static_cast<int>(S().touches().size()); }
Touch Input::GetTouch(int index) {
  auto& t = S().touches();
  if (index < 0 || index >= static_cast<int>(t.size())) {
    Log::Error("Input::GetTouch: index " + std::to_string(index) + " out of range (touchCount " + std::to_string(t.size()) + ")");
    return Touch{};
  }
  return t[index];
}
const std::vector<Touch>& Input::touches() { return S().touches(); }
std::vector<Touch> Input::fingers() {
  std::vector<Touch> out;
  for (auto& t : S().touches())
    if (t.touching()) out.push_back(t);
  return out;
}
Vec3 Input::acceleration() { return S().acceleration(); }
int Input::gamepadCount() { return S().gamepadCount(); }

}  // namespace engine
