/*
 * Finds the player once at the start, then parents it to this object on a trigger entry and
 * unparents it on an exit.
 */
#include "game/level/ChangeParent.h"

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeInfo.h"

namespace game {

void ChangeParent::Start() {
  // Not searched for again, so a player created after this runs is not carried.
  player1 = engine::FindWithTag("Player");
  if (!player1) engine::Log::Warning("ChangeParent found no object tagged Player; it will carry nothing", gameObject());
}

void ChangeParent::OnTriggerEnter(engine::Collider*) {
  // Passing true keeps the player's place in the world while its parent changes; the handle test
  // skips a player that is missing or gone.
  if (player1) player1->transform()->SetParent(transform(), true);
}

void ChangeParent::OnTriggerExit(engine::Collider*) {
  if (player1) player1->transform()->SetParent(nullptr, true);
}

// Reflection of this file's types; the folder's list calls it.
void RegisterChangeParentTypes() {
  engine::Register<ChangeParent>("ChangeParent", "Component").Field("player1", &ChangeParent::player1, {.readOnly = true});
}

}  // namespace game
