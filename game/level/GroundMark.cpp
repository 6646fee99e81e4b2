#include "game/level/GroundMark.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeInfo.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace game {

void GroundMark::Start() {
  engine::Transform* t = transform();
  const engine::Vec3 at = t->position();
  // From a little above, so a surface right under the made position still counts.
  const engine::Vec3 from = at + engine::Vec3(0.f, 0.5f, 0.f);
  for (const engine::RaycastHit& hit :
       engine::Physics::RaycastAll(from, engine::Vec3(0.f, -1.f, 0.f), reach + 0.5f, engine::Physics::DefaultRaycastLayers,
                                   engine::QueryTriggerInteraction::Ignore)) {
    if (!hit.collider || hit.collider->gameObject()->CompareTag("Player")) continue;
    t->setPosition(engine::Vec3(at.x, hit.point.y + lift, at.z));
    return;
  }
}

// Reflection of this file's types; the folder's list calls it.
void RegisterGroundMarkTypes() {
  engine::Register<GroundMark>("GroundMark", "Component")
      .Field("lift", &GroundMark::lift)
      .Field("reach", &GroundMark::reach);
}

}  // namespace game
