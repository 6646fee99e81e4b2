/*
 * Funnels pointer clicks, submits and calls from code into Press, which checks that the button may
 * act and then notifies the listeners in a fixed order.
 */
#include "engine/ui/Button.h"

#include "engine/core/Trace.h"

namespace engine {

Event<Button*> Button::AnyPressed;

void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  if (Trace::enabled()) Trace::Emit({{"event", "click"}, {"object", gameObject()->Path()}});
  AnyPressed(this);
  onClick();
  onClickWired.Invoke();
}

void Button::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  Press();
}

void Button::OnSubmit(BaseEventData&) {
  Press();
  // Checked again because a listener run by Press may have disabled the button.
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  DoStateTransition(SelectionState::Pressed, false);
  StartCoroutine(FlashPressed());
}

Routine Button::FlashPressed() {
  // Holds the pressed look for one fade, then moves to whatever state applies by then.
  co_await WaitRealSeconds(colors.fadeDuration);
  EvaluateAndTransition();
}

// Reflection of this file's types; the folder's list calls it.
void RegisterButtonTypes() {
  Register<Button>("Button", "Selectable").Field("onClick", &Button::onClickWired).Command("Press", &Button::Press);
}

}  // namespace engine
