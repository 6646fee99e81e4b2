#pragma once
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Service.h"
#include "engine/input/InputTypes.h"
#include "engine/input/KeyCode.h"

namespace engine {

class InputState;

// Something that feeds raw events into the input state at the start of each frame,
// before the state settles: the SDL event pump, a scripted timeline. Sources run in the
// order they were added.
class InputSource {
 public:
  virtual ~InputSource();
  virtual void Feed(InputState& state) = 0;
  InputState* attachedTo() const { return m_attached; }

 private:
  friend class InputState;
  InputState* m_attached = nullptr;
};

// The input of the current frame, and the queue of raw events that make the next one.
// Everything that produces input (the SDL backend, a scripted timeline, tests) injects
// events; they take effect together at the next PollInput phase, so a frame sees one
// consistent state whatever the order of the calls during the previous frame.
//
// One per runtime (a service of it): a new runtime starts from a clean state.
class InputState final : public Service {
 public:
  InputState();
  ~InputState() override;
  static InputState& Get();

  // Feeds the sources, then settles this frame's state.
  void PollInput() override;
  void AddSource(InputSource& source);
  void RemoveSource(InputSource& source);
  void Reset();

  // --- raw events, applied at the next PollInput
  void InjectKey(KeyCode key, bool down);
  void InjectMouseMove(Vec2 position);
  void InjectMouseButton(int button, bool down);
  void InjectScroll(Vec2 delta);
  void InjectFingerDown(int fingerId, Vec2 position);
  void InjectFingerMove(int fingerId, Vec2 position);
  void InjectFingerUp(int fingerId, std::optional<Vec2> position = std::nullopt, bool canceled = false);
  void InjectAcceleration(Vec3 acceleration);
  void InjectGamepadConnected(int pad, bool connected, PadStyle style = PadStyle::Generic);
  void InjectGamepadButton(int pad, GamepadButton button, bool down);
  void InjectGamepadAxis(int pad, GamepadAxis axis, float value);
  // Forces a named axis (raw and smoothed) to a value; nullopt gives it back to the devices.
  void InjectAxisOverride(const std::string& axis, std::optional<float> value);
  // Window focus lost: every key and button lets go.
  void InjectReleaseAll();

  // Makes the next frame's state from the queued events. The runtime calls it in PollInput.
  void Update(float unscaledDelta);

  // --- this frame
  bool Key(KeyCode k) const { return Bits(k).held; }
  bool KeyDown(KeyCode k) const { return Bits(k).down; }
  bool KeyUp(KeyCode k) const { return Bits(k).up; }
  bool anyKey() const { return m_anyKey; }
  bool anyKeyDown() const { return m_anyKeyDown; }
  bool MouseButton(int b) const { return b >= 0 && b < 3 && m_mouse[b].held; }
  bool MouseButtonDown(int b) const { return b >= 0 && b < 3 && m_mouse[b].down; }
  bool MouseButtonUp(int b) const { return b >= 0 && b < 3 && m_mouse[b].up; }
  Vec2 mousePosition() const { return m_mousePosition; }
  Vec2 mouseScrollDelta() const { return m_scrollFrame; }
  // The mouse has reported something (a move, a button, a wheel): until then its position
  // means nothing (a run with no window never has one).
  bool mouseSeen() const { return m_mouseSeen; }
  const std::vector<Touch>& touches() const { return m_touches; }
  Vec3 acceleration() const { return m_acceleration; }
  // A motion sensor has reported a reading (a phone without one, or a browser that was
  // refused the sensor, never does).
  bool accelerometerAnswered() const { return m_accelerometerAnswered; }
  bool HasAxis(const std::string& name) const;
  float Axis(const std::string& name) const;
  float AxisRaw(const std::string& name) const;
  int gamepadCount() const;
  // The face-button letters of the pad last pressed, else of the first one connected
  // (Generic without a pad).
  PadStyle padStyle() const;

  // The mouse also acts as finger -1 while its left button is held.
  bool simulateTouchWithMouse = true;

 private:
  struct Edge {
    bool held = false, down = false, up = false;
  };
  struct Raw {
    enum Kind { Key, MouseMove, MouseButton, Scroll, FingerDown, FingerMove, FingerUp, Accel, PadConnect, PadButton, PadAxis, AxisOverride, ReleaseAll } kind;
    Raw(Kind k, int a_ = 0, int b_ = 0, bool flag_ = false, bool hasPos_ = true, Vec3 v_ = Vec3(0.f))
        : kind(k), a(a_), b(b_), flag(flag_), hasPos(hasPos_), v(v_) {}
    int a, b;
    bool flag;
    bool hasPos;
    Vec3 v;
    std::string name;
    std::optional<float> value;
  };
  struct Finger {
    Vec2 position{0.f}, framePosition{0.f}, startPosition{0.f};
    bool isMouse = false;
    bool isNew = true;
    bool pendingUp = false, pendingCancel = false;
    bool ended = false;
    long long order = 0;
  };
  struct Pad {
    std::array<bool, static_cast<size_t>(GamepadButton::Count)> buttons{};
    std::array<float, static_cast<size_t>(GamepadAxis::Count)> axes{};
    PadStyle style = PadStyle::Generic;
  };
  struct AxisDef {
    std::string name;
    KeyCode positive[2], negative[2];
    GamepadAxis stick;
    float value = 0, raw = 0;
    std::optional<float> override;
  };
  const Edge& Bits(KeyCode k) const;
  void Apply(const Raw& e);
  void FingerDown(int id, Vec2 pos, bool isMouse);
  void FingerMove(int id, Vec2 pos);
  void FingerUp(int id, std::optional<Vec2> pos, bool canceled);
  void UpdateFingers();
  void UpdateAxes(float dt);
  bool KeySourceHeld(size_t k) const;
  const AxisDef* FindAxis(const std::string& name) const;

 public:
  // The second key of each direction of a keyboard axis (the first stays: the arrows).
  void SetAxisAltKeys(const std::string& axis, KeyCode positive, KeyCode negative);
  // Whether any pad holds the button now.
  bool PadButtonHeld(GamepadButton button) const;

 private:
  static void Settle(Edge& e, bool prev, bool now, bool pressed, bool released);

  std::vector<Raw> m_queue;
  static constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);
  std::array<bool, kKeys> m_kbHeld{}, m_kbPressed{}, m_kbReleased{};
  std::array<Edge, kKeys> m_keys{};
  bool m_anyKey = false, m_anyKeyDown = false;
  std::array<bool, 3> m_rawMouse{}, m_mousePressed{}, m_mouseReleased{};
  std::array<Edge, 3> m_mouse{};
  Vec2 m_rawMousePosition{0.f}, m_mousePosition{0.f};
  Vec2 m_scroll{0.f}, m_scrollFrame{0.f};
  std::map<int, Finger> m_fingers;
  long long m_fingerOrder = 0;
  std::vector<Touch> m_touches;
  bool m_touchPressed = false, m_touchReleased = false;
  Vec3 m_acceleration{0.f};
  bool m_accelerometerAnswered = false;
  bool m_mouseSeen = false;
  std::map<int, Pad> m_pads;
  int m_lastPad = -1;  // the pad that pressed a button last
  std::vector<AxisDef> m_axes;

  std::vector<InputSource*> m_sources;
};

}  // namespace engine
