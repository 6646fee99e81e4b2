/*
 * Compares the tag of each entering object with a list and, on a match, switches two lists of
 * objects on and off. Nothing is remembered between entries, so every matching entry applies both
 * lists again.
 */
#include "game/level/DetectaJogador.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/data/TypeInfo.h"
#include "engine/physics/Collider.h"

namespace game {

namespace {
}

// Replaces the whole tag list but leaves both object lists alone.
void DetectaJogador::Reset() {
  if (auto* c = GetComponent<engine::Collider>()) c->isTrigger = true;
  TagsParaAtivar = {"Player"};
}

void DetectaJogador::Awake() {
  // Only the copy that GetComponent returns survives; with two on one object, the other logs the
  // error and removes itself before the collider check.
  if (GetComponents<DetectaJogador>().size() > 1 && GetComponent<DetectaJogador>() != this) {
    engine::Log::Error("Only one DetectaJogador per object; the extra one is removed", gameObject());
    engine::Destroy(this);
    return;
  }
  if (!GetComponent<engine::Collider>()) engine::Log::Warning("DetectaJogador has no collider to detect with", gameObject());
}

void DetectaJogador::OnTriggerEnter(engine::Collider* other) {
  if (destroyedFlag() || !other) return;
  const std::string& tag = other->gameObject()->tag;
  // One equal tag is enough. An empty list matches nothing, so the volume then never switches
  // anything.
  if (std::find(TagsParaAtivar.begin(), TagsParaAtivar.end(), tag) == TagsParaAtivar.end()) return;
  // Copies: switching objects may run their code, which may edit these lists.
  const auto on = AtivarObjetoAoEntrar;
  const auto off = DesativarObjetoAoEntrar;
  // Each handle is tested just before use, so empty slots are passed over. An object in both lists
  // is set active here and inactive in the next loop.
  for (const auto& g : on)
    if (g) g->SetActive(true);
  for (const auto& g : off)
    if (g) g->SetActive(false);
}

// Reflection of this file's types; the folder's list calls it.
void RegisterDetectaJogadorTypes() {
  engine::Register<DetectaJogador>("DetectaJogador", "Component")
                 .Field("TagsParaAtivar", &DetectaJogador::TagsParaAtivar)
                 .Field("AtivarObjetoAoEntrar", &DetectaJogador::AtivarObjetoAoEntrar)
                 .Field("DesativarObjetoAoEntrar", &DetectaJogador::DesativarObjetoAoEntrar)
                 .Command("Reset", &DetectaJogador::Reset);
}

}  // namespace game
