/*
 * Turns a prompt's fields into a dialog message and routes its two answers back to the prompt's
 * scene events.
 */
#include "engine/ui/ModalPrompt.h"

#include "engine/data/TypeInfo.h"

namespace engine::Modal {

void ModalPrompt::Show() {
  // The callbacks live in the window's copy of the message and can outlast this component, so they
  // test a handle; a captured `this` could dangle.
  Handle<ModalPrompt> self(this);
  // The texts are copied now, but the events are looked up at the answer, so later changes to
  // those still count.
  Message(title, message, dialogType)
      .SetOnOk([self] {
        if (self) self->onOk.Invoke();
      })
      .SetOnCancel([self] {
        if (self) self->onCancel.Invoke();
      })
      .Show();
}

}  // namespace engine::Modal

namespace engine {

// Reflection of this file's types; the folder's list calls it.
void RegisterModalPromptTypes() {
  using Modal::ModalPrompt;
  Register<ModalPrompt>("ModalPrompt", "Component")
                 .Field("title", &ModalPrompt::title, {.label = "Título"})
                 .Field("message", &ModalPrompt::message, {.label = "Mensagem"})
                 .Field("dialogType", &ModalPrompt::dialogType, {.label = "Botões", .tooltip = "YesNo, Ok, OkCancel ou Cancel"})
                 .Field("onOk", &ModalPrompt::onOk, {.label = "Ao confirmar"})
                 .Field("onCancel", &ModalPrompt::onCancel, {.label = "Ao cancelar"})
                 .Command("Show", &ModalPrompt::Show);
}

}  // namespace engine
