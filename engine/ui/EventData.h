#pragma once
// The records the event system hands to handlers. Kept together: they are small and
// always used together.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class EventSystem;
class Graphic;

enum class MoveDirection { Left = 0, Up = 1, Right = 2, Down = 3, None = 4 };

// One graphic under a pointer.
struct RaycastResult {
  Handle<GameObject> gameObject;
  Handle<Graphic> graphic;
  int sortingOrder = 0;
  int depth = 0;
  Vec2 screenPosition{0.f};
  Vec3 worldPosition{0.f};
  bool isValid() const { return static_cast<bool>(gameObject); }
};

class BaseEventData {
 public:
  explicit BaseEventData(EventSystem* system = nullptr) : eventSystem(system) {}
  virtual ~BaseEventData() = default;
  EventSystem* eventSystem = nullptr;
  // A handler that marks the event used tells the sender it was consumed.
  void Use() { m_used = true; }
  bool used() const { return m_used; }
  void Reset() { m_used = false; }
  GameObject* selectedObject() const;

 private:
  bool m_used = false;
};

class PointerEventData : public BaseEventData {
 public:
  enum class InputButton { Left = 0, Right = 1, Middle = 2 };
  using BaseEventData::BaseEventData;

  // Mouse buttons are -1 (left), -2 (right), -3 (middle); fingers use their own ids (>= 0).
  int pointerId = -1;
  InputButton button = InputButton::Left;
  Vec2 position{0.f};       // screen pixels, origin bottom-left, y up
  Vec2 delta{0.f};          // since the previous frame
  Vec2 pressPosition{0.f};
  Vec2 scrollDelta{0.f};
  bool dragging = false;
  bool eligibleForClick = false;
  // A handler of initialize-potential-drag may clear this to drag from the first pixel.
  bool useDragThreshold = true;
  int clickCount = 0;
  float clickTime = 0;

  Handle<GameObject> pointerEnter;     // the object the pointer is over
  Handle<GameObject> pointerPress;     // the object that took the press
  Handle<GameObject> rawPointerPress;  // the object under the pointer at the press
  Handle<GameObject> lastPress;
  Handle<GameObject> pointerDrag;      // the object receiving drag events
  Handle<GameObject> pointerClick;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  std::vector<Handle<GameObject>> hovered;  // objects that got enter and not yet exit

  bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
  bool IsScrolling() const { return scrollDelta.x != 0 || scrollDelta.y != 0; }
};

class AxisEventData : public BaseEventData {
 public:
  using BaseEventData::BaseEventData;
  Vec2 moveVector{0.f};
  MoveDirection moveDir = MoveDirection::None;
};

}  // namespace engine
