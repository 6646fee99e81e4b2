#pragma once
#include <stdexcept>
#include <string>

#include "game/player/CanvasEvents.h"

namespace engine {
class RectTransform;
}

namespace game {

// Events that carry a pointer record. OnMove has no pointer list (navigation moves carry
// an axis record): attaching to it is refused.
enum class PointerEvents : int {
  OnInitializePotentialDrag = 0,
  OnBeginDrag = 1,
  OnDrag = 2,
  OnDrop = 3,
  OnEndDrag = 4,
  OnMove = 5,
  OnPointerClick = 6,
  OnPointerDown = 7,
  OnPointerEnter = 8,
  OnPointerExit = 9,
  OnPointerUp = 10,
  OnScroll = 11,
};

// Events that carry a base record (selection and submission).
enum class BaseEvents : int { OnSelect = 0, OnSubmit = 1, OnCancel = 2, OnDeselect = 3 };

// Events that carry an axis record.
enum class AxisEvent : int { OnMove = 0 };

// An event kind with no list on the adapter. Names the parameter and keeps the value.
class EventKindOutOfRange : public std::out_of_range {
 public:
  EventKindOutOfRange(std::string parameter, int value);
  const std::string& paramName() const { return m_paramName; }
  int actualValue() const { return m_actualValue; }

 private:
  std::string m_paramName;
  int m_actualValue;
};

// Attaches and detaches handlers on a UI element by event kind, adding the adapter to
// the element when it has none (detaching adds it too). A kind without a list throws
// EventKindOutOfRange before anything is attached.
class CanvasEventExtension {
 public:
  static void AddHandler(engine::RectTransform* rect, PointerEvents pointerEvent, const PointerCallback& callback);
  static void RemoveHandler(engine::RectTransform* rect, PointerEvents pointerEvent, const PointerCallback& callback);
  static void AddHandler(engine::RectTransform* rect, BaseEvents pointerEvent, const BaseCallback& callback);
  static void RemoveHandler(engine::RectTransform* rect, BaseEvents pointerEvent, const BaseCallback& callback);
  // The kind is ignored: there is only the Move list.
  static void AddHandler(engine::RectTransform* rect, AxisEvent pointerEvent, const AxisCallback& callback);
  static void RemoveHandler(engine::RectTransform* rect, AxisEvent pointerEvent, const AxisCallback& callback);

 private:
  static CanvasEvents* GetCanvasEventScript(engine::RectTransform* rect);
  static PointerCallback::List& ListFor(CanvasEvents& events, PointerEvents pointerEvent);
  static BaseCallback::List& ListFor(CanvasEvents& events, BaseEvents pointerEvent);
};

}  // namespace game
