/*
 * Looks the probe up once on waking, then has it render again at each collision start, whatever
 * was hit.
 */
#include "game/fx/UpdateReflectionProbeOnCollision.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/TypeInfo.h"

namespace game {

void UpdateReflectionProbeOnCollision::Awake() {
  m_probe = gameObject()->GetComponent<engine::ReflectionProbe>();
  // A missing probe is reported only here; the handle then stays null and OnCollisionEnter does
  // nothing.
  if (!m_probe) engine::Log::Error("UpdateReflectionProbeOnCollision: o objeto não tem ReflectionProbe", this);
}

void UpdateReflectionProbeOnCollision::OnCollisionEnter(const engine::Collision&) {
  if (m_probe) m_probe->RenderProbe();
}

// Reflection of this file's types; the folder's list calls it.
void RegisterUpdateReflectionProbeOnCollisionTypes() {
  engine::Register<UpdateReflectionProbeOnCollision>("UpdateReflectionProbeOnCollision", "Component");
}

}  // namespace game
