/*
 * Asks a reflection probe for a new render on physics contact, with a separate switch for
 * collisions and for triggers.
 */
#include "game/fx/ManualUpdateReflectionProbe.h"

#include "engine/data/TypeInfo.h"

namespace game {

// Only the start of a contact counts, so objects that stay in touch cause no further renders;
// without a probe nothing happens.
void ManualUpdateReflectionProbe::OnCollisionEnter(const engine::Collision&) {
  if (onCollision && probe) probe->RenderProbe();
}

void ManualUpdateReflectionProbe::OnTriggerEnter(engine::Collider*) {
  if (onTrigger && probe) probe->RenderProbe();
}

// Reflection of this file's types; the folder's list calls it.
void RegisterManualUpdateReflectionProbeTypes() {
  engine::Register<ManualUpdateReflectionProbe>("ManualUpdateReflectionProbe", "Component")
      .Field("probe", &ManualUpdateReflectionProbe::probe)
      .Field("onCollision", &ManualUpdateReflectionProbe::onCollision)
      .Field("onTrigger", &ManualUpdateReflectionProbe::onTrigger);
}

}  // namespace game
