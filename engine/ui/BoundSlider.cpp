/*
 * Keeps a slider and a model member in step: published values arrive through Apply, and slider
 * changes go back through Slider_OnValueChanged.
 */
#include "engine/ui/BoundSlider.h"

#include "engine/core/Log.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiBinding.h"

namespace engine {

namespace {
}

bool BoundSlider::Validate() {
  if (!target) target = GetComponent<Slider>();
  if (!target) {
    Log::Error("BoundSlider: field \"target\" is empty and the object has no Slider", this);
    return false;
  }
  return true;
}

void BoundSlider::Awake() {
  // The base runs first because its Validate call fills in target, which the listener below needs.
  BoundView::Awake();
  if (Slider* s = target.get()) {
    s->onValueChanged.Add(this, &BoundSlider::Slider_OnValueChanged);
    *m_listening = s;
  }
}

void BoundSlider::OnDestroy() {
  // Removes from the slider recorded in Awake, even if target has changed since.
  if (Slider* s = m_listening->get()) s->onValueChanged.Remove(this, &BoundSlider::Slider_OnValueChanged);
  BoundView::OnDestroy();
}

void BoundSlider::Apply(const Value& value) {
  Slider* s = target.get();
  if (!s || !value.is_number()) return;
  // Setting without notifying keeps a published value from being written straight back to the
  // model.
  s->SetValueWithoutNotify(value.get<float>());
}

void BoundSlider::Slider_OnValueChanged(float value) {
  Object* m = model();
  if (!m) return;
  std::string error;
  const std::string& name = setter.empty() ? member : setter;
  if (!UiBinding::Write(*m, name, value, error)) Log::Error("BoundSlider: field \"setter\": " + error, this);
}

// Reflection of this file's types; the folder's list calls it.
void RegisterBoundSliderTypes() {
  Register<BoundSlider>("BoundSlider", "BoundView").Field("setter", &BoundSlider::setter).Field("target", &BoundSlider::target);
}

}  // namespace engine
