#include "game/level/GirarBase.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"

namespace game {

namespace {
auto reg = engine::Register<GirarBase>("GirarBase", "Component")
               .Field("Velocidade", &GirarBase::Velocidade);
}

void GirarBase::Update() {
  transform()->Rotate(engine::Vectors::up, Velocidade * engine::Time::deltaTime(), engine::Space::Self);
}

}  // namespace game
