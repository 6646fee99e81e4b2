#include "game/level/AxisRotator.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeInfo.h"

namespace game {

namespace {
}

void AxisRotator::Update() {
  transform()->Rotate(Axis * engine::Time::deltaTime() * smooth, engine::Space::Self);
}

// Reflection of this file's types; the folder's list calls it.
void RegisterAxisRotatorTypes() {
  engine::Register<AxisRotator>("AxisRotator", "Component")
                 .Field("Axis", &AxisRotator::Axis)
                 .Field("smooth", &AxisRotator::smooth);
}

}  // namespace game
