/*
 * Ends a trigger projectile on three tags, leaving an explosion if one is set.
 */
#include "game/level/bullet.h"

#include "engine/core/Objects.h"
#include "engine/data/TypeInfo.h"
#include "engine/physics/Collider.h"

namespace game {

namespace {
}

void bullet::OnTriggerEnter(engine::Collider* other) {
  if (*m_spent || !other) return;
  const std::string& t = other->tag();
  // Tested before the flag is set, so passing through anything else does not use the projectile
  // up.
  if (t != "Bloqueio" && t != "Player" && t != "FallGround") return;
  *m_spent = true;
  // The place is the projectile's, the rotation the template's.
  if (explosion) engine::Instantiate(explosion.get(), transform()->position(), explosion->transform()->rotation());
  engine::Destroy(gameObject());
}

// Reflection of this file's types; the folder's list calls it.
void RegisterbulletTypes() {
  engine::Register<bullet>("bullet", "Component").Field("explosion", &bullet::explosion);
}

}  // namespace game
