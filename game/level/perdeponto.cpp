#include "game/level/perdeponto.h"

#include "engine/core/GameObject.h"
#include "engine/data/TypeInfo.h"
#include "engine/physics/Collider.h"
#include "game/core/GameManager.h"

namespace game {

void perdeponto::OnTriggerEnter(engine::Collider* other) {
  // Every entry counts: a level that wants one loss per run wires its own guard.
  if (other && other->gameObject()->CompareTag(tagGround)) GameManager::AddExtraTime(extraTime);
}

void perdeponto::perdetempo() {
  GameManager::AddExtraTime(extraTime);
  pontonegativo.Invoke();
}

// Reflection of this file's types; the folder's list calls it.
void RegisterperdepontoTypes() {
  engine::Register<perdeponto>("perdeponto", "Component")
                 .Field("tagGround", &perdeponto::tagGround)
                 .Field("extraTime", &perdeponto::extraTime)
                 .Field("pontonegativo", &perdeponto::pontonegativo)
                 .Field("m_Ready", &perdeponto::m_Ready, {.readOnly = true})
                 .Command("perdetempo", &perdeponto::perdetempo);
}

}  // namespace game
