#pragma once
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/data/TypeInfo.h"
#include "engine/data/SceneEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A control that raises onClick when clicked or submitted while interactable.
class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
  TILTRUN_COMPONENT(Button)
 public:
  Event<> onClick;
  // Raised for every press of any button, before its own onClick (the click sound).
  static Event<Button*> AnyPressed;
  // Listeners wired in the scene file under "onClick"; raised after onClick.
  SceneEvent onClickWired;

  // Clicks the button from code (does nothing when it is not interactable).
  void Press();
  void OnPointerClick(PointerEventData& eventData) override;
  void OnSubmit(BaseEventData& eventData) override;

 private:
  Routine FlashPressed();
};

}  // namespace engine
