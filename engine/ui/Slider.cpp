/*
 * Keeps a number within its limits, draws it by moving the anchors of the fill and the handle, and
 * changes it from drags and direction keys. Drags are turned into a fraction of the track and keys
 * into steps, both ending in a value set on the slider. Set stores a changed value, redraws and
 * then tells the listeners. Keys that run across the slider, or reach it while it cannot be used,
 * go to the navigation of Selectable.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/data/TypeInfo.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
}

float Slider::ClampValue(float v) const {
  // The limits may be given in either order; std::clamp needs the lower one first.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  // std::clamp would let NaN through, so anything not finite becomes the lower limit.
  if (!std::isfinite(v)) v = lo;
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  return v;
}

// Clamped on each read, so limits changed after the value was stored still hold for the caller.
float Slider::value() const { return ClampValue(m_value); }

void Slider::Set(float v, bool notify) {
  float next = ClampValue(v);
  if (next == m_value) return;
  // Stored and drawn before the callbacks, so a listener that reads the slider sees the new value.
  m_value = next;
  UpdateVisuals();
  if (!notify) return;
  onValueChanged(next);
  onValueChangedWired.Invoke(next);
}

float Slider::normalizedValue() const {
  // Equal limits would divide by zero.
  if (maxValue == minValue) return 0.f;
  // Also works with the limits swapped: from 10 to 0, a value of 4 gives -6 / -10 = 0.6.
  return std::clamp((value() - minValue) / (maxValue - minValue), 0.f, 1.f);
}

void Slider::setNormalizedValue(float n) { setValue(minValue + (maxValue - minValue) * std::clamp(n, 0.f, 1.f)); }

void Slider::OnEnable() {
  Selectable::OnEnable();
  // A value loaded straight into the field has not passed through Set. It is clamped here without
  // calling the listeners.
  m_value = ClampValue(m_value);
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  int axis = horizontal() ? 0 : 1;
  float n = normalizedValue();
  if (RectTransform* fill = fillRect.get()) {
    Image* image = fill->GetComponent<Image>();
    fill->anchorMin = Vec2(0.f);
    fill->anchorMax = Vec2(1.f);
    if (image && image->type == Image::Type::Filled) {
      // A filled image keeps the whole rectangle and shows the value through its fill amount.
      image->fillAmount = n;
    } else if (reversed()) {
      // At n = 0.3 a reversed fill spans 0.7 to 1 of its parent, a forward one 0 to 0.3.
      fill->anchorMin[axis] = 1.f - n;
    } else {
      fill->anchorMax[axis] = n;
    }
    // Writing anchors does not move anything by itself; the layout has to be applied to the fill
    // and what is below it.
    fill->ApplyLayoutRecursive();
  }
  if (RectTransform* handle = handleRect.get()) {
    handle->anchorMin = Vec2(0.f);
    handle->anchorMax = Vec2(1.f);
    // Both anchors meet at the value along the slider, so the handle keeps its own length there,
    // and it still stretches across.
    handle->anchorMin[axis] = handle->anchorMax[axis] = reversed() ? 1.f - n : n;
    handle->ApplyLayoutRecursive();
  }
}

RectTransform* Slider::ClickRect() const {
  // The handle's parent serves as the track because it stays still while the handle moves with the
  // value.
  if (handleRect && handleRect->parentRect()) return handleRect->parentRect();
  if (fillRect && fillRect->parentRect()) return fillRect->parentRect();
  return GetComponent<RectTransform>();
}

bool Slider::MayDrag(const PointerEventData& e) const {
  return isActiveAndEnabled() && IsInteractable() && e.button == PointerEventData::InputButton::Left;
}

void Slider::UpdateDrag(const PointerEventData& e) {
  RectTransform* area = ClickRect();
  if (!area) return;
  int axis = horizontal() ? 0 : 1;
  UiRect r = area->rect();
  if (r.size()[axis] <= 0) return;
  Vec2 local;
  if (!area->ScreenToLocalPoint(e.position, local)) return;
  // On a track 200 long starting at -100, a local position of 20 gives 120 / 200 = 0.6. With the
  // handle grabbed 10 past its centre it is 0.55.
  float t = std::clamp((local[axis] - m_offset[axis] - r.min()[axis]) / r.size()[axis], 0.f, 1.f);
  setNormalizedValue(reversed() ? 1.f - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
  if (!MayDrag(e)) return;
  Selectable::OnPointerDown(e);
  m_offset = Vec2(0.f);
  // Pressing on the handle keeps the grab point under the finger instead of jumping.
  if (RectTransform* handle = handleRect.get(); handle && handle->ContainsScreenPoint(e.position)) {
    Vec2 local;
    // The press only records the offset from the handle's centre; the value waits for the first
    // drag.
    if (handle->ScreenToLocalPoint(e.position, local)) m_offset = local - handle->rect().center();
    return;
  }
  UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
  if (MayDrag(e)) UpdateDrag(e);
}

// Drags begin at once, without first moving past the threshold.
void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Slider::OnMove(AxisEventData& e) {
  if (!isActiveAndEnabled() || !IsInteractable()) {
    Selectable::OnMove(e);
    return;
  }
  bool along = horizontal() ? (e.moveDir == MoveDirection::Left || e.moveDir == MoveDirection::Right)
                            : (e.moveDir == MoveDirection::Up || e.moveDir == MoveDirection::Down);
  if (!along) {
    Selectable::OnMove(e);
    return;
  }
  bool increase = e.moveDir == MoveDirection::Right || e.moveDir == MoveDirection::Up;
  // On a reversed slider the value falls towards the right or the top.
  if (reversed()) increase = !increase;
  setValue(value() + (increase ? stepSize() : -stepSize()));
  // The move is used up even at the end of the range, so a key along the slider does not carry the
  // selection to another control.
  e.Use();
}

// Reflection of this file's types; the folder's list calls it.
void RegisterSliderTypes() {
  RegisterEnum<Slider::Direction>("SliderDirection", {{"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}});
  // The value field writes m_value unclamped and leaves the clamping to OnEnable, while the
  // property and the command go through setValue.
  Register<Slider>("Slider", "Selectable")
                 .Field("fillRect", &Slider::fillRect)
                 .Field("handleRect", &Slider::handleRect)
                 .Field("direction", &Slider::direction)
                 .Field("minValue", &Slider::minValue)
                 .Field("maxValue", &Slider::maxValue)
                 .Field("wholeNumbers", &Slider::wholeNumbers)
                 .Field("value", &Slider::m_value)
                 .Field("onValueChanged", &Slider::onValueChangedWired)
                 .Property("value", &Slider::value, &Slider::setValue)
                 .Property("normalizedValue", &Slider::normalizedValue, &Slider::setNormalizedValue)
                 .Command("SetValue", &Slider::setValue);
}

}  // namespace engine
