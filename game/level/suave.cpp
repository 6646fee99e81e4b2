#include "game/level/suave.h"

#include "engine/async/Tween.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"

namespace game {

namespace {
auto reg = engine::Register<suave>("suave", "Component");
constexpr float kDistance = 0.05f;
constexpr float kSeconds = 1.f;
}  // namespace

void suave::Start() {
  engine::Tween::MoveBy(transform(), transform()->right() * kDistance, kSeconds)
      .SetEase(engine::Ease::Linear)
      .SetLoops(-1, engine::LoopType::PingPong)
      .SetDelay(0.f);
}

}  // namespace game
