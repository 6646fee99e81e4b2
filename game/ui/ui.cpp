/*
 * Switches off up to three panels on a back key press, and takes the press only if at least one of
 * them was open, leaving it for other handlers otherwise.
 */
#include "game/ui/ui.h"

#include "engine/core/GameObject.h"
#include "engine/data/TypeInfo.h"
#include "engine/ui/BackKey.h"

namespace game {

void ui::Update() {
  if (!engine::BackKey::pressed()) return;
  bool closed = false;
  for (engine::GameObject* panel : {menu1.get(), menu2.get(), menu3.get()}) {
    if (!panel) continue;
    // Read before the panel is switched off; afterwards activeSelf would be false and the press
    // would never be taken.
    closed = closed || panel->activeSelf();
    panel->SetActive(false);
  }
  if (closed) engine::BackKey::Take();
}

// Reflection of this file's types; the folder's list calls it.
void RegisteruiTypes() {
  engine::Register<ui>("ui", "Component")
                 .Field("menu1", &ui::menu1, {.label = "Menu 1", .tooltip = "Painel fechado pela tecla voltar"})
                 .Field("menu2", &ui::menu2, {.label = "Menu 2", .tooltip = "Painel fechado pela tecla voltar"})
                 .Field("menu3", &ui::menu3, {.label = "Menu 3", .tooltip = "Painel fechado pela tecla voltar"});
}

}  // namespace game
