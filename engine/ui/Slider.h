#pragma once
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/data/SceneEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

// A value in [minValue, maxValue] picked by dragging along the track, by pressing on
// it, or by keyboard/pad steps (one unit for whole numbers, a tenth of the range
// otherwise). fillRect stretches up to the value; handleRect sits at it.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
  TILTRUN_COMPONENT(Slider)
 public:
  enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

  Handle<RectTransform> fillRect;
  Handle<RectTransform> handleRect;
  Direction direction = Direction::LeftToRight;
  float minValue = 0.f;
  float maxValue = 1.f;
  bool wholeNumbers = false;
  Event<float> onValueChanged;
  // Listeners wired in the scene file under "onValueChanged"; they get the value.
  SceneEvent onValueChangedWired;

  float value() const;
  void setValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float normalizedValue() const;
  void setNormalizedValue(float n);
  float stepSize() const { return wholeNumbers ? 1.f : (maxValue - minValue) * 0.1f; }
  bool horizontal() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft; }
  bool reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
  // Places the fill and the handle for the current value.
  void UpdateVisuals();

  void OnPointerDown(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnMove(AxisEventData& eventData) override;

 protected:
  void OnEnable() override;

 public:
  // Backing field of value (files set it as "value").
  float m_value = 0.f;

 private:
  void Set(float v, bool notify);
  float ClampValue(float v) const;
  bool MayDrag(const PointerEventData& e) const;
  void UpdateDrag(const PointerEventData& e);
  RectTransform* ClickRect() const;

  Vec2 m_offset{0.f};
};

}  // namespace engine
