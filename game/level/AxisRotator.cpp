#include "game/level/AxisRotator.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"

namespace game {

namespace {
auto reg = engine::Register<AxisRotator>("AxisRotator", "Component")
               .Field("Axis", &AxisRotator::Axis)
               .Field("smooth", &AxisRotator::smooth);
}

void AxisRotator::Update() {
  transform()->Rotate(Axis * engine::Time::deltaTime() * smooth, engine::Space::Self);
}

}  // namespace game
