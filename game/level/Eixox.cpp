#include "game/level/Eixox.h"

#include "engine/async/Tween.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeInfo.h"

namespace game {

namespace {
constexpr float kDistance = 20.f;
constexpr float kSeconds = 0.2f;
constexpr float kDelay = 0.2f;
}  // namespace

void Eixox::Start() {
  engine::Tween::MoveBy(transform(), transform()->right() * kDistance, kSeconds)
      .SetEase(engine::Ease::InOutExpo)
      .SetLoops(-1, engine::LoopType::PingPong)
      .SetDelay(kDelay);
}

// Reflection of this file's types; the folder's list calls it.
void RegisterEixoxTypes() {
  engine::Register<Eixox>("Eixox", "Component");
}

}  // namespace game
