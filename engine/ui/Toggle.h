#pragma once
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/data/SceneEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;

// An on/off switch; `graphic` (a check mark) shows only while on.
class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
  TILTRUN_COMPONENT(Toggle)
 public:
  Handle<Graphic> graphic;
  Event<bool> onValueChanged;
  // Listeners wired in the scene file under "onValueChanged"; they get the state.
  SceneEvent onValueChangedWired;

  bool isOn() const { return m_isOn; }
  void setIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }

  void OnPointerClick(PointerEventData& eventData) override;
  void OnSubmit(BaseEventData& eventData) override;

 protected:
  void OnEnable() override;
  void Start() override;

 public:
  // Backing field of isOn (files set it as "isOn").
  bool m_isOn = false;

 private:
  void Set(bool on, bool notify);
  void Flip();
  void UpdateGraphic();
};

}  // namespace engine
