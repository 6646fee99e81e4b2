#include "game/ui/EscapeAction.h"

#include "engine/data/TypeInfo.h"
#include "engine/ui/BackKey.h"

namespace game {

void EscapeAction::Update() {
  if (!engine::BackKey::released()) return;
  engine::BackKey::Take();
  OnEscape.Invoke();
}

// Reflection of this file's types; the folder's list calls it.
void RegisterEscapeActionTypes() {
  engine::Register<EscapeAction>("EscapeAction", "Component")
                 .Field("OnEscape", &EscapeAction::OnEscape, {.label = "Ao voltar", .tooltip = "Chamado quando a tecla voltar (Esc) é solta"});
}

}  // namespace game
