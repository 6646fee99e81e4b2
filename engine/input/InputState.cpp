/*
 * Turns queued raw events into one settled picture of input per frame. PollInput first lets each
 * source inject its events, then Update drops last frame's edges, drains the queue through Apply,
 * and derives keys, touches, pointer and axes, in that order, before notifying the gesture
 * handlers. The order matters because pad buttons reach the axes as arrow keys, and the pointer is
 * chosen from the finished touch list. The queries at the end read only what has already been
 * applied, so an injected event stays invisible until the next Update.
 */
#include "engine/input/InputState.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"

namespace engine {

namespace {
// Keyboard axis: units per second towards the pressed direction and back to rest.
constexpr float kSensitivity = 3.f;
constexpr float kGravity = 3.f;
// Smoothed axis values smaller than this become exactly zero.
constexpr float kDead = 0.001f;
// Sticks report nothing below this deflection; the rest is rescaled to 0..1.
constexpr float kStickDead = 0.19f;

size_t Idx(KeyCode k) { return static_cast<size_t>(k); }

float Towards(float v, float target, float step) {
  if (std::fabs(target - v) <= step) return target;
  return v + (target > v ? step : -step);
}
}  // namespace

InputState& InputState::Get() { return Runtime::Get().services().Add<InputState>(); }

// Sources may outlive the state, so their back pointers are cleared; otherwise ~InputSource would
// call RemoveSource on a destroyed object.
InputState::~InputState() {
  for (InputSource* src : m_sources) src->m_attached = nullptr;
}

// A dying source takes itself off the list, which holds plain pointers that PollInput
// dereferences.
InputSource::~InputSource() {
  if (m_attached) m_attached->RemoveSource(*this);
}

// A source feeds one state at a time: adding it again here does nothing, and adding it while it
// belongs to another state detaches it there first.
void InputState::AddSource(InputSource& source) {
  if (source.m_attached == this) return;
  if (source.m_attached) source.m_attached->RemoveSource(source);
  source.m_attached = this;
  m_sources.push_back(&source);
}

// Erasing keeps the remaining sources in their order. The back pointer is cleared only if it names
// this state, so a stray call cannot detach a source from another one.
void InputState::RemoveSource(InputSource& source) {
  m_sources.erase(std::remove(m_sources.begin(), m_sources.end(), &source), m_sources.end());
  if (source.m_attached == this) source.m_attached = nullptr;
}

void InputState::PollInput() {
  // By index: a source may remove itself when its timeline ends.
  for (size_t i = 0; i < m_sources.size(); ++i) m_sources[i]->Feed(*this);
  // Unscaled time keeps the axis smoothing independent of the game's time scale.
  Update(static_cast<float>(Runtime::Get().time().unscaledDeltaTime));
}

// Returns everything to its constructed state except the mouse simulation setting and the sources.
// Pending events are dropped and the axes get their built-in keys back, so any set through
// SetAxisAltKeys must be applied again.
void InputState::Reset() {
  const bool simulate = simulateTouchWithMouse;
  // The list must be saved before the assignment replaces it. The sources' back pointers stay
  // right because this object keeps its address.
  auto sources = std::move(m_sources);
  *this = InputState();
  simulateTouchWithMouse = simulate;
  m_sources = std::move(sources);
}

// Slot 0 of each direction holds an arrow key and slot 1 a letter; SetAxisAltKeys replaces only
// slot 1.
InputState::InputState() {
  auto axis = [](const char* name, KeyCode p0, KeyCode p1, KeyCode n0, KeyCode n1, GamepadAxis stick) {
    AxisDef a;
    a.name = name;
    a.positive[0] = p0, a.positive[1] = p1, a.negative[0] = n0, a.negative[1] = n1;
    a.stick = stick;
    return a;
  };
  m_axes.push_back(axis("Horizontal", KeyCode::RightArrow, KeyCode::D, KeyCode::LeftArrow, KeyCode::A, GamepadAxis::LeftX));
  m_axes.push_back(axis("Vertical", KeyCode::UpArrow, KeyCode::W, KeyCode::DownArrow, KeyCode::S, GamepadAxis::LeftY));
}

void InputState::SetAxisAltKeys(const std::string& axis, KeyCode positive, KeyCode negative) {
  for (auto& a : m_axes)
    if (a.name == axis) a.positive[1] = positive, a.negative[1] = negative;
}

// ------------------------------------------------------------------ injection

void InputState::InjectKey(KeyCode key, bool down) {
  // Apply uses the key as an array index without checking it again, so values that are not keys
  // are stopped here.
  if (key == KeyCode::None || key == KeyCode::Count) return;
  m_queue.push_back({Raw::Key, static_cast<int>(key), 0, down});
}
void InputState::InjectMouseMove(Vec2 p) {
  m_queue.push_back({Raw::MouseMove, 0, 0, false, true, Vec3(p, 0.f)});
}
void InputState::InjectMouseButton(int button, bool down) {
  // The button arrays have three elements and Apply indexes them directly.
  if (button < 0 || button > 2) return;
  m_queue.push_back({Raw::MouseButton, button, 0, down});
}
void InputState::InjectScroll(Vec2 d) {
  m_queue.push_back({Raw::Scroll, 0, 0, false, true, Vec3(d, 0.f)});
}
void InputState::InjectFingerDown(int id, Vec2 p) {
  m_queue.push_back({Raw::FingerDown, id, 0, false, true, Vec3(p, 0.f)});
}
void InputState::InjectFingerMove(int id, Vec2 p) {
  m_queue.push_back({Raw::FingerMove, id, 0, false, true, Vec3(p, 0.f)});
}
void InputState::InjectFingerUp(int id, std::optional<Vec2> p, bool canceled) {
  // For a lift, `flag` carries the cancellation. Without a position `hasPos` is false, and the
  // finger ends where it was last seen.
  m_queue.push_back({Raw::FingerUp, id, 0, canceled, p.has_value(), Vec3(p.value_or(Vec2(0.f)), 0.f)});
}
void InputState::InjectAcceleration(Vec3 a) {
  m_queue.push_back({Raw::Accel, 0, 0, false, true, a});
}
void InputState::InjectGamepadConnected(int pad, bool connected, PadStyle style) {
  m_queue.push_back({Raw::PadConnect, pad, static_cast<int>(style), connected});
}
void InputState::InjectGamepadButton(int pad, GamepadButton b, bool down) {
  m_queue.push_back({Raw::PadButton, pad, static_cast<int>(b), down});
}
void InputState::InjectGamepadAxis(int pad, GamepadAxis axis, float value) {
  m_queue.push_back({Raw::PadAxis, pad, static_cast<int>(axis), false, true, Vec3(value, 0.f, 0.f)});
}
void InputState::InjectAxisOverride(const std::string& axis, std::optional<float> value) {
  Raw r{Raw::AxisOverride};
  r.name = axis;
  r.value = value;
  m_queue.push_back(r);
}
void InputState::InjectReleaseAll() {
  m_queue.push_back({Raw::ReleaseAll});
}

// ------------------------------------------------------------------ the frame

void InputState::Apply(const Raw& e) {
  switch (e.kind) {
    case Raw::Key: {
      const auto k = static_cast<size_t>(e.a);
      // Only a change of state records an edge, so repeated down events for a held key do not
      // count as new presses.
      if (e.flag && !m_kbHeld[k]) m_kbPressed[k] = true;
      if (!e.flag && m_kbHeld[k]) m_kbReleased[k] = true;
      m_kbHeld[k] = e.flag;
      break;
    }
    case Raw::MouseMove:
      m_mouseSeen = true;
      m_rawMousePosition = Vec2(e.v);
      // The simulated finger exists only while the left button is down, so other mouse moves leave
      // the fingers alone.
      if (simulateTouchWithMouse && m_rawMouse[0]) FingerMove(-1, m_rawMousePosition);
      break;
    case Raw::MouseButton:
      m_mouseSeen = true;
      if (e.flag && !m_rawMouse[e.a]) m_mousePressed[e.a] = true;
      if (!e.flag && m_rawMouse[e.a]) m_mouseReleased[e.a] = true;
      // This compares with the button's previous state, so it must run before m_rawMouse is
      // overwritten below; afterwards the two would always be equal and no finger would go down or
      // up.
      if (e.a == 0 && simulateTouchWithMouse && e.flag != m_rawMouse[0]) {
        if (e.flag)
          FingerDown(-1, m_rawMousePosition, true);
        else
          FingerUp(-1, m_rawMousePosition, false);
      }
      m_rawMouse[e.a] = e.flag;
      break;
    case Raw::Scroll:
      m_mouseSeen = true;
      m_scroll += Vec2(e.v);
      break;
    case Raw::FingerDown: FingerDown(e.a, Vec2(e.v), false); break;
    case Raw::FingerMove: FingerMove(e.a, Vec2(e.v)); break;
    case Raw::FingerUp:
      FingerUp(e.a, e.hasPos ? std::optional<Vec2>(Vec2(e.v)) : std::nullopt, e.flag);
      break;
    case Raw::Accel:
      m_acceleration = e.v;
      // An all-zero reading is stored but does not count as an answer from the sensor.
      if (e.v != Vec3(0.f)) m_accelerometerAnswered = true;
      break;
    case Raw::PadConnect:
      // Connecting a known pad again changes only its style. Disconnecting removes its buttons as
      // well, so a key held through that pad alone is released in the same Update.
      if (e.flag)
        m_pads[e.a].style = static_cast<PadStyle>(e.b);
      else
        m_pads.erase(e.a);
      break;
    case Raw::PadButton:
      // Indexing the map creates an entry for a pad that was not announced, with the Generic
      // style.
      if (e.b >= 0 && e.b < static_cast<int>(GamepadButton::Count)) m_pads[e.a].buttons[e.b] = e.flag;
      if (e.flag) m_lastPad = e.a;
      break;
    case Raw::PadAxis:
      if (e.b >= 0 && e.b < static_cast<int>(GamepadAxis::Count)) m_pads[e.a].axes[e.b] = std::clamp(e.v.x, -1.f, 1.f);
      break;
    case Raw::AxisOverride:
      for (auto& a : m_axes)
        if (a.name == e.name) a.override = e.value;
      break;
    case Raw::ReleaseAll:
      // Going through Apply records the release edges, and letting go of the left button also
      // lifts the simulated finger. That is why the loop over the fingers below handles only real
      // ones.
      for (size_t k = 0; k < kKeys; ++k) Apply({Raw::Key, static_cast<int>(k), 0, false});
      for (int b = 0; b < 3; ++b) Apply({Raw::MouseButton, b, 0, false});
      for (auto& [id, f] : m_fingers)
        if (!f.isMouse) f.pendingUp = f.pendingCancel = true;
      for (auto& [id, p] : m_pads) p.buttons.fill(false);
      break;
  }
}

void InputState::FingerDown(int id, Vec2 pos, bool isMouse) {
  auto it = m_fingers.find(id);
  if (it != m_fingers.end() && !it->second.ended) {
    // Down again before its lift was reported: the lift never happened.
    it->second.pendingUp = it->second.pendingCancel = false;
    it->second.position = pos;
    return;
  }
  Finger f;
  f.position = f.framePosition = f.startPosition = pos;
  f.isMouse = isMouse;
  // The counter only grows, so the lowest order among the current fingers belongs to the one that
  // went down first.
  f.order = ++m_fingerOrder;
  m_fingers[id] = f;
  // The mouse finger is left out because the mouse button records its own press.
  if (!isMouse) m_touchPressed = true;
}

void InputState::FingerMove(int id, Vec2 pos) {
  auto it = m_fingers.find(id);
  if (it != m_fingers.end() && !it->second.ended) it->second.position = pos;
}

// Only marks the lift. The finger stays in the map so that UpdateFingers can still report its last
// phase; an unknown id is ignored.
void InputState::FingerUp(int id, std::optional<Vec2> pos, bool canceled) {
  auto it = m_fingers.find(id);
  if (it == m_fingers.end() || it->second.ended) return;
  if (pos) it->second.position = *pos;
  it->second.pendingUp = true;
  it->second.pendingCancel = canceled;
  if (!it->second.isMouse) m_touchReleased = true;
}

// Rebuilds the touch list from the fingers, in id order. A quick tap spans frames: Began in the
// first, Ended in the second, and at the start of the third Update the finger is erased.
void InputState::UpdateFingers() {
  m_touches.clear();
  for (auto& [id, f] : m_fingers) {
    Touch t;
    t.fingerId = id;
    t.position = f.position;
    t.startPosition = f.startPosition;
    t.isMouse = f.isMouse;
    if (f.isNew) {
      // A finger that went down and up within one frame begins now and ends next frame.
      t.phase = TouchPhase::Began;
      f.isNew = false;
    } else {
      t.deltaPosition = f.position - f.framePosition;
      if (f.pendingUp) {
        t.phase = f.pendingCancel ? TouchPhase::Canceled : TouchPhase::Ended;
        // The entry survives this frame because Update still looks up its order. It is erased
        // before the next events are applied, so the same id can then start a new touch.
        f.ended = true;
      } else {
        t.phase = t.deltaPosition != Vec2(0.f) ? TouchPhase::Moved : TouchPhase::Stationary;
      }
    }
    // Becomes the base of the next delta, so movement is measured from frame to frame and not from
    // event to event.
    f.framePosition = f.position;
    m_touches.push_back(t);
  }
}

bool InputState::PadButtonHeld(GamepadButton button) const {
  for (auto& [id, p] : m_pads)
    if (p.buttons[static_cast<size_t>(button)]) return true;
  return false;
}

// Merges the keyboard with the pad buttons that stand in for keys. Pads supply only a held state
// here; Settle finds their edges by comparing it with the previous frame.
bool InputState::KeySourceHeld(size_t k) const {
  if (m_kbHeld[k]) return true;
  auto pad = [&](GamepadButton b) {
    for (auto& [id, p] : m_pads)
      if (p.buttons[static_cast<size_t>(b)]) return true;
    return false;
  };
  switch (static_cast<KeyCode>(k)) {
    // South jumps and chooses, East and Back go back, as pads are read everywhere.
    case KeyCode::Space: return pad(GamepadButton::South);
    case KeyCode::Return: return pad(GamepadButton::South);
    case KeyCode::Escape: return pad(GamepadButton::Back) || pad(GamepadButton::East);
    case KeyCode::UpArrow: return pad(GamepadButton::DPadUp);
    case KeyCode::DownArrow: return pad(GamepadButton::DPadDown);
    case KeyCode::LeftArrow: return pad(GamepadButton::DPadLeft);
    case KeyCode::RightArrow: return pad(GamepadButton::DPadRight);
    default: return false;
  }
}

// `prev` arrives by value, so callers can pass e.held although it is overwritten here. The press
// and release flags matter only for a tap: with prev and now both false and both flags set, down
// and up are true while held stays false.
void InputState::Settle(Edge& e, bool prev, bool now, bool pressed, bool released) {
  // A press and release inside one frame still shows as down and up in that frame.
  const bool tap = pressed && released && !prev && !now;
  e.down = (!prev && now) || tap;
  e.up = (prev && !now) || tap;
  e.held = now;
}

// Needs this frame's m_keys, so it runs after they are settled. Opposite keys cancel to 0. At 3
// units per second and a dt of 0.1, a held key takes the value through 0.3, 0.6 and 0.9 to 1.
void InputState::UpdateAxes(float dt) {
  for (auto& a : m_axes) {
    const bool pos = m_keys[Idx(a.positive[0])].held || m_keys[Idx(a.positive[1])].held;
    const bool neg = m_keys[Idx(a.negative[0])].held || m_keys[Idx(a.negative[1])].held;
    const float keys = (pos ? 1.f : 0.f) - (neg ? 1.f : 0.f);
    if (keys != 0) {
      // With a value of 0.6 and the negative key now held, the product is below zero, so the value
      // restarts at 0 and reaches -0.3 after a dt of 0.1.
      if (a.value * keys < 0) a.value = 0;  // snap: reversing starts from rest
      a.value = Towards(a.value, keys, kSensitivity * dt);
    } else {
      a.value = Towards(a.value, 0, kGravity * dt);
    }
    if (std::fabs(a.value) < kDead) a.value = 0;
    float stick = 0;
    for (auto& [id, p] : m_pads) {
      float v = p.axes[static_cast<size_t>(a.stick)];
      // Subtracting the dead zone before scaling lets the output start at 0 instead of jumping at
      // the edge: 0.595 gives (0.595 - 0.19) / 0.81 = 0.5. Of several pads, the strongest
      // deflection wins.
      float m = std::fabs(v) < kStickDead ? 0.f : (std::fabs(v) - kStickDead) / (1 - kStickDead);
      if (m > std::fabs(stick)) stick = v < 0 ? -m : m;
    }
    // A pressed key counts as a full 1, which a stick can equal but not exceed, so keys win here.
    a.raw = std::fabs(stick) > std::fabs(keys) ? stick : keys;
    // Storing the stick in the smoothed value makes it glide back after release: from 1, a dt of
    // 0.1 leaves 0.7.
    if (std::fabs(stick) > std::fabs(a.value)) a.value = stick;
  }
}

void InputState::Update(float dt) {
  // Fingers that ended last frame are gone now.
  for (auto it = m_fingers.begin(); it != m_fingers.end();) it = it->second.ended ? m_fingers.erase(it) : std::next(it);
  m_kbPressed.fill(false);
  m_kbReleased.fill(false);
  m_mousePressed.fill(false);
  m_mouseReleased.fill(false);
  m_touchPressed = m_touchReleased = false;
  m_scroll = Vec2(0.f);

  // The queue is taken out whole, so anything injected later, for example by a gesture handler
  // below, waits for the next Update.
  std::vector<Raw> queue;
  queue.swap(m_queue);
  for (const Raw& e : queue) Apply(e);

  m_anyKey = m_anyKeyDown = false;
  // Index 0 is not settled; Bits answers it with an empty edge.
  for (size_t k = 1; k < kKeys; ++k) {
    // m_keys[k].held still has last frame's value when it is passed as `prev`.
    Settle(m_keys[k], m_keys[k].held, KeySourceHeld(k), m_kbPressed[k], m_kbReleased[k]);
    m_anyKey |= m_keys[k].held;
    m_anyKeyDown |= m_keys[k].down;
  }

  UpdateFingers();
  // The primary pointer: the mouse, or the first finger touching the screen.
  const Touch* first = nullptr;
  long long firstOrder = 0;
  bool touching = false;
  for (auto& t : m_touches) {
    if (t.isMouse) continue;
    const long long order = m_fingers[t.fingerId].order;
    if (!first || order < firstOrder) first = &t, firstOrder = order;
    // A finger that went down and up this frame reports Began, which counts as touching, but
    // pendingUp keeps it from holding the button. Settle then sees a press and a release and shows
    // a tap.
    touching |= t.touching() && !m_fingers[t.fingerId].pendingUp;
  }
  // A finger that ends this frame still sets the position, so the button's release is seen where
  // the finger lifted.
  m_mousePosition = first ? first->position : m_rawMousePosition;
  for (int b = 0; b < 3; ++b) {
    const bool touchPart = b == 0;
    // Fingers act as the left button. A second finger landing while the first stays down makes no
    // new press, since the button was held before and still is.
    Settle(m_mouse[b], m_mouse[b].held, m_rawMouse[b] || (touchPart && touching), m_mousePressed[b] || (touchPart && m_touchPressed),
           m_mouseReleased[b] || (touchPart && m_touchReleased));
  }
  m_anyKey |= m_mouse[0].held || m_mouse[1].held || m_mouse[2].held;
  m_anyKeyDown |= m_mouse[0].down || m_mouse[1].down || m_mouse[2].down;
  m_scrollFrame = m_scroll;

  UpdateAxes(dt);

  // Gesture notifications, in finger order. Handlers may read the whole frame's state.
  const std::vector<Touch> frame = m_touches;
  // Looping over a copy keeps the iteration valid even if a handler changes m_touches, for
  // instance through Reset.
  for (const Touch& t : frame) {
    if (t.phase == TouchPhase::Began) Input::fingerDown.Invoke(t);
    // A touch that has just begun gets both fingerDown and fingerDrag; Ended and Canceled both
    // arrive as fingerUp.
    if (t.touching()) Input::fingerDrag.Invoke(t);
    if (!t.touching()) Input::fingerUp.Invoke(t);
  }
}

// ------------------------------------------------------------------ queries

const InputState::Edge& InputState::Bits(KeyCode k) const {
  // Shared answer for values outside the key range, so queries never index past m_keys.
  static const Edge none;
  const size_t i = Idx(k);
  return i > 0 && i < kKeys ? m_keys[i] : none;
}

const InputState::AxisDef* InputState::FindAxis(const std::string& name) const {
  for (auto& a : m_axes)
    if (a.name == name) return &a;
  return nullptr;
}

bool InputState::HasAxis(const std::string& name) const { return FindAxis(name) != nullptr; }

// An override hides the devices in both this and AxisRaw, while the device value goes on being
// updated underneath. An unknown name reads as 0.
float InputState::Axis(const std::string& name) const {
  const AxisDef* a = FindAxis(name);
  if (!a) return 0;
  return a->override ? *a->override : a->value;
}

float InputState::AxisRaw(const std::string& name) const {
  const AxisDef* a = FindAxis(name);
  if (!a) return 0;
  return a->override ? *a->override : a->raw;
}

int InputState::gamepadCount() const { return static_cast<int>(m_pads.size()); }

// m_lastPad can name a pad that has since disconnected, or none at all (-1); the connected pad
// with the lowest id then decides.
PadStyle InputState::padStyle() const {
  auto last = m_pads.find(m_lastPad);
  if (last != m_pads.end()) return last->second.style;
  return m_pads.empty() ? PadStyle::Generic : m_pads.begin()->second.style;
}

}  // namespace engine
