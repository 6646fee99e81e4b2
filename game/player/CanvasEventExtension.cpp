/*
 * Adds and removes UI event handlers on an element, choosing the callback list by event kind.
 * Pointer and base events take the same route: GetCanvasEventScript finds or creates the
 * CanvasEvents adapter, ListFor maps the kind to one of its lists, and the callback adds itself to
 * that list or removes itself from it. Axis events skip ListFor and go straight to Move. A null
 * element is logged and the call ignored, while a kind without a list throws.
 */
#include "game/player/CanvasEventExtension.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/TypeInfo.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {
}  // namespace

// The base class is initialised first and only reads the parameter, so moving it into m_paramName
// afterwards loses nothing. Value 5 for "pointerEvent" gives a text starting "pointerEvent: 5 is
// out of range".
EventKindOutOfRange::EventKindOutOfRange(std::string parameter, int value)
    : std::out_of_range(parameter + ": " + std::to_string(value) + " is out of range (no adapter event of that kind)"),
      m_paramName(std::move(parameter)),
      m_actualValue(value) {}

CanvasEvents* CanvasEventExtension::GetCanvasEventScript(engine::RectTransform* rect) {
  if (!rect) return nullptr;
  // An existing adapter is reused, so handlers from separate calls end up in the same lists.
  if (auto* events = rect->GetComponent<CanvasEvents>()) return events;
  return rect->gameObject()->AddComponent<CanvasEvents>();
}

// Returns a reference into the adapter, so callers change the live list, not a copy.
PointerCallback::List& CanvasEventExtension::ListFor(CanvasEvents& e, PointerEvents pointerEvent) {
  switch (pointerEvent) {
    case PointerEvents::OnInitializePotentialDrag: return e.InitializePotentialDrag;
    case PointerEvents::OnBeginDrag: return e.BeginDrag;
    case PointerEvents::OnDrag: return e.Drag;
    case PointerEvents::OnDrop: return e.Drop;
    case PointerEvents::OnEndDrag: return e.EndDrag;
    case PointerEvents::OnPointerClick: return e.PointerClick;
    case PointerEvents::OnPointerDown: return e.PointerDown;
    case PointerEvents::OnPointerEnter: return e.PointerEnter;
    case PointerEvents::OnPointerExit: return e.PointerExit;
    case PointerEvents::OnPointerUp: return e.PointerUp;
    case PointerEvents::OnScroll: return e.Scroll;
    case PointerEvents::OnMove: break;  // navigation moves carry an axis record
  }
  // Reached by OnMove and by integers cast to the enum that match no enumerator.
  throw EventKindOutOfRange("pointerEvent", static_cast<int>(pointerEvent));
}

// Every enumerator has a list here, so only a cast value outside 0 to 3 gets to the throw.
BaseCallback::List& CanvasEventExtension::ListFor(CanvasEvents& e, BaseEvents pointerEvent) {
  switch (pointerEvent) {
    case BaseEvents::OnSelect: return e.Select;
    case BaseEvents::OnSubmit: return e.Submit;
    case BaseEvents::OnCancel: return e.Cancel;
    case BaseEvents::OnDeselect: return e.Deselect;
  }
  throw EventKindOutOfRange("pointerEvent", static_cast<int>(pointerEvent));
}

namespace {
// Returns void so that the void callers can log and leave in one return statement.
void NoElement(const char* what) { engine::Log::Error(std::string("CanvasEventExtension.") + what + ": nenhum elemento de UI foi dado"); }
}  // namespace

void CanvasEventExtension::AddHandler(engine::RectTransform* rect, PointerEvents pointerEvent, const PointerCallback& callback) {
  CanvasEvents* events = GetCanvasEventScript(rect);
  if (!events) return NoElement("AddHandler");
  // ListFor runs after the adapter lookup, so a refused kind throws with the adapter already on
  // the element but no handler added.
  callback.AddTo(ListFor(*events, pointerEvent));
}

// The kind must be the one used when adding, since only that kind's list is searched.
void CanvasEventExtension::RemoveHandler(engine::RectTransform* rect, PointerEvents pointerEvent, const PointerCallback& callback) {
  CanvasEvents* events = GetCanvasEventScript(rect);
  if (!events) return NoElement("RemoveHandler");
  callback.RemoveFrom(ListFor(*events, pointerEvent));
}

void CanvasEventExtension::AddHandler(engine::RectTransform* rect, BaseEvents pointerEvent, const BaseCallback& callback) {
  CanvasEvents* events = GetCanvasEventScript(rect);
  if (!events) return NoElement("AddHandler");
  callback.AddTo(ListFor(*events, pointerEvent));
}

void CanvasEventExtension::RemoveHandler(engine::RectTransform* rect, BaseEvents pointerEvent, const BaseCallback& callback) {
  CanvasEvents* events = GetCanvasEventScript(rect);
  if (!events) return NoElement("RemoveHandler");
  callback.RemoveFrom(ListFor(*events, pointerEvent));
}

// The enum type alone selects this overload; its value is unnamed and unread, so no kind can be
// out of range.
void CanvasEventExtension::AddHandler(engine::RectTransform* rect, AxisEvent, const AxisCallback& callback) {
  CanvasEvents* events = GetCanvasEventScript(rect);
  if (!events) return NoElement("AddHandler");
  callback.AddTo(events->Move);
}

void CanvasEventExtension::RemoveHandler(engine::RectTransform* rect, AxisEvent, const AxisCallback& callback) {
  CanvasEvents* events = GetCanvasEventScript(rect);
  if (!events) return NoElement("RemoveHandler");
  callback.RemoveFrom(events->Move);
}

// Reflection of this file's types; the folder's list calls it.
void RegisterCanvasEventExtensionTypes() {
  // These names and numbers are written by hand and have to stay equal to the enum in the header.
  // OnMove is listed too, although ListFor refuses it.
  engine::RegisterEnum<PointerEvents>(
      "PointerEvents", {{"OnInitializePotentialDrag", 0}, {"OnBeginDrag", 1}, {"OnDrag", 2}, {"OnDrop", 3}, {"OnEndDrag", 4}, {"OnMove", 5},
                        {"OnPointerClick", 6}, {"OnPointerDown", 7}, {"OnPointerEnter", 8}, {"OnPointerExit", 9}, {"OnPointerUp", 10},
                        {"OnScroll", 11}});
  engine::RegisterEnum<BaseEvents>("BaseEvents", {{"OnSelect", 0}, {"OnSubmit", 1}, {"OnCancel", 2}, {"OnDeselect", 3}});
  // OnMove is 0 here but 5 in PointerEvents, so the number means nothing without its enum.
  engine::RegisterEnum<AxisEvent>("AxisEvent", {{"OnMove", 0}});
}

}  // namespace game
