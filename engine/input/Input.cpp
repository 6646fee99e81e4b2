/*
 * Answers input queries by forwarding them to the InputState that InputState::Get() returns,
 * fetched anew on each call, so no input is stored here. Two kinds of bad argument stop here with
 * a log entry and a neutral answer: an unknown axis name and a finger index out of range.
 */
#include "engine/input/Input.h"

#include <set>

#include "engine/core/Log.h"
#include "engine/input/InputState.h"

namespace engine {

namespace {
const InputState& State() { return InputState::Get(); }
}  // namespace

bool Input::GetKey(KeyCode key) { return State().Key(key); }
bool Input::GetKeyDown(KeyCode key) { return State().KeyDown(key); }
bool Input::GetKeyUp(KeyCode key) { return State().KeyUp(key); }
bool Input::anyKey() { return State().anyKey(); }
bool Input::anyKeyDown() { return State().anyKeyDown(); }
bool Input::GetMouseButton(int button) { return State().MouseButton(button); }
bool Input::GetMouseButtonDown(int button) { return State().MouseButtonDown(button); }
bool Input::GetMouseButtonUp(int button) { return State().MouseButtonUp(button); }
Vec2 Input::mousePosition() { return State().mousePosition(); }
Vec2 Input::mouseScrollDelta() { return State().mouseScrollDelta(); }
bool Input::mouseSeen() { return State().mouseSeen(); }

// The function-local set outlives the call, and insert().second is true only for a name not yet in
// it. A component that asks for a wrong axis every frame therefore logs one error, not one per
// frame.
static bool KnownAxis(const std::string& axis) {
  if (State().HasAxis(axis)) return true;
  static std::set<std::string> reported;
  if (reported.insert(axis).second) Log::Error("Input axis \"" + axis + "\" is not set up (known: Horizontal, Vertical)");
  return false;
}

float Input::GetAxis(const std::string& axis) { return KnownAxis(axis) ? State().Axis(axis) : 0.f; }
float Input::GetAxisRaw(const std::string& axis) { return KnownAxis(axis) ? State().AxisRaw(axis) : 0.f; }

int Input::touchCount() { return static_cast<int>(State().touches().size()); }
// Valid indices run from 0 to touchCount() - 1. Unlike a wrong axis name, a bad index is logged on
// every call, and the caller gets a default Touch.
Touch Input::GetTouch(int index) {
  auto& t = State().touches();
  if (index < 0 || index >= static_cast<int>(t.size())) {
    Log::Error("Input::GetTouch: index " + std::to_string(index) + " out of range (touchCount " + std::to_string(t.size()) + ")");
    return Touch{};
  }
  return t[index];
}
const std::vector<Touch>& Input::touches() { return State().touches(); }
// Builds a new list on each call, in the order of touches(), so positions here need not match
// GetTouch indices.
std::vector<Touch> Input::fingers() {
  std::vector<Touch> out;
  for (auto& t : State().touches())
    if (t.touching()) out.push_back(t);
  return out;
}
Vec3 Input::acceleration() { return State().acceleration(); }
bool Input::accelerometerAnswered() { return State().accelerometerAnswered(); }
int Input::gamepadCount() { return State().gamepadCount(); }

}  // namespace engine
