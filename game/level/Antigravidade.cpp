/*
 * Trigger entries add the transforms of matching colliders to _alvos, exits take them out, and
 * every physics step pushes the rigid bodies found beside those still listed. The tag is tested on
 * entry only, so the list alone decides who is pushed. Gravity is switched in the same two trigger
 * calls when DesativarGravidade is set.
 */
#include "game/level/Antigravidade.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeInfo.h"
#include "engine/physics/Collider.h"

namespace game {

namespace {
engine::FieldAnnotations Tip(const char* text) {
  engine::FieldAnnotations a;
  a.tooltip = text;
  return a;
}
}  // namespace

// Leaves DesativarGravidade and the current list as they are.
void Antigravidade::Reset() {
  if (auto* c = GetComponent<engine::Collider>()) c->isTrigger = true;
  Força = 450.f;
  ForceMode = engine::ForceMode::Force;
  UsarDeltaTime = true;
  TagPlayer = "Player";
}

void Antigravidade::Awake() {
  // The copy that GetComponent returns stays; any other sees a different pointer and removes
  // itself. OnTriggerEnter also tests destroyedFlag, so a copy marked for removal takes in no
  // targets.
  if (GetComponents<Antigravidade>().size() > 1 && GetComponent<Antigravidade>() != this) {
    engine::Log::Error("Only one Antigravidade per object; the extra one is removed", gameObject());
    engine::Destroy(this);
    return;
  }
  if (!GetComponent<engine::Collider>()) engine::Log::Warning("Antigravidade has no collider for its field", gameObject());
}

// Whatever the list held before this point is dropped and has to enter again to be pushed.
void Antigravidade::Start() { _alvos.clear(); }

void Antigravidade::OnTriggerEnter(engine::Collider* other) {
  if (destroyedFlag() || !other || !other->CompareTag(TagPlayer)) return;
  auto* body = other->GetComponent<engine::Rigidbody>();
  if (!body) engine::Log::Warning("Antigravidade: " + other->gameObject()->name + " has no Rigidbody beside its collider; it will not be pushed", gameObject());
  if (DesativarGravidade && body) body->useGravity = false;
  // Added even without a rigid body, in which case FixedUpdate finds none and skips it. Entries
  // aren't merged: a transform added twice gets the push twice a step, and each exit removes one
  // entry.
  _alvos.emplace_back(other->transform());
}

void Antigravidade::OnTriggerExit(engine::Collider* other) {
  if (!other) return;
  // Matches by transform, not by tag, so an object retagged while inside is still released. One
  // that was never listed returns below with its gravity untouched.
  auto it = std::find(_alvos.begin(), _alvos.end(), other->transform());
  if (it == _alvos.end()) return;
  if (DesativarGravidade)
    if (auto* body = other->GetComponent<engine::Rigidbody>()) body->useGravity = true;
  _alvos.erase(it);
}

void Antigravidade::FixedUpdate() {
  // Objects destroyed inside the volume leave null handles; they must go before the loop below
  // dereferences each entry.
  std::erase_if(_alvos, [](const engine::Handle<engine::Transform>& t) { return !t; });
  if (_alvos.empty()) return;
  engine::Vec3 push = transform()->up() * Força;
  // With a force of 450 and a delta of 0.02 the push is 450 * 0.02 = 9 along the up axis; with the
  // flag off it stays 450.
  if (UsarDeltaTime) push *= engine::Time::deltaTime();
  for (const auto& t : _alvos)
    if (auto* body = t->GetComponent<engine::Rigidbody>()) body->AddForce(push, ForceMode);
}

// Reflection of this file's types; the folder's list calls it.
void RegisterAntigravidadeTypes() {
  engine::Register<Antigravidade>("Antigravidade", "Component")
                 .Field("TagPlayer", &Antigravidade::TagPlayer)
                 .Field("Força", &Antigravidade::Força)
                 .Field("ForceMode", &Antigravidade::ForceMode)
                 .Field("UsarDeltaTime", &Antigravidade::UsarDeltaTime, Tip("Aumenta a precisão da velocidade"))
                 .Field("DesativarGravidade", &Antigravidade::DesativarGravidade, Tip("Desliga os calculos de gravidade do Rigidybody"))
                 .Field("_alvos", &Antigravidade::_alvos, {.readOnly = true})
                 .Command("Reset", &Antigravidade::Reset);
}

}  // namespace game
