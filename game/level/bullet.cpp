#include "game/level/bullet.h"

#include "engine/core/Objects.h"
#include "engine/core/TypeInfo.h"
#include "engine/physics/Collider.h"

namespace game {

namespace {
auto reg = engine::Register<bullet>("bullet", "Component").Field("explosion", &bullet::explosion);
}

void bullet::OnTriggerEnter(engine::Collider* other) {
  if (*m_spent || !other) return;
  const std::string& t = other->tag();
  if (t != "Bloqueio" && t != "Player" && t != "FallGround") return;
  *m_spent = true;
  if (explosion) engine::Instantiate(explosion.get(), transform()->position(), explosion->transform()->rotation());
  engine::Destroy(gameObject());
}

}  // namespace game
