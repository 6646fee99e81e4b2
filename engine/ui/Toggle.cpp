#include "engine/ui/Toggle.h"

#include "engine/core/GameObject.h"
#include "engine/data/TypeInfo.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  UpdateGraphic();
}

// Code that builds a toggle sets its check mark after adding it.
void Toggle::Start() { UpdateGraphic(); }

void Toggle::Set(bool on, bool notify) {
  if (m_isOn == on) return;
  m_isOn = on;
  UpdateGraphic();
  if (!notify) return;
  onValueChanged(on);
  onValueChangedWired.Invoke(on);
}

void Toggle::Flip() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  setIsOn(!m_isOn);
}

void Toggle::UpdateGraphic() {
  if (Graphic* g = graphic.get()) g->setEnabled(m_isOn);
}

void Toggle::OnPointerClick(PointerEventData& e) {
  if (e.button == PointerEventData::InputButton::Left) Flip();
}

void Toggle::OnSubmit(BaseEventData&) { Flip(); }

// Reflection of this file's types; the folder's list calls it.
void RegisterToggleTypes() {
  Register<Toggle>("Toggle", "Selectable")
                 .Field("graphic", &Toggle::graphic)
                 .Field("isOn", &Toggle::m_isOn)
                 .Field("onValueChanged", &Toggle::onValueChangedWired)
                 .Property("isOn", &Toggle::isOn, &Toggle::setIsOn)
                 .Command("SetIsOn", &Toggle::setIsOn);
}

}  // namespace engine
