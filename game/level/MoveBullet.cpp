/*
 * Pushes a body once towards a point and ends it at its first collision. Start gives the push; the
 * collision handler leaves the dirt and destroys the object.
 */
#include "game/level/MoveBullet.h"

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/data/TypeInfo.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace game {

namespace {
}

void MoveBullet::Start() {
  auto* body = GetComponent<engine::Rigidbody>();
  if (!body) {
    engine::Log::Error("MoveBullet needs a Rigidbody on its object", gameObject());
    return;
  }
  const engine::Vec3 to = hitPoint - transform()->position();
  const float length = glm::length(to);
  // Already at the target: no direction to push in.
  const engine::Vec3 dir = length > 1e-5f ? to / length : engine::Vec3(0.f);
  // Distance does not change the push: a target 10 units or 50 units away along z gives the
  // direction (0, 0, 1), and speed 300 makes the force (0, 0, 300).
  body->AddForce(dir * static_cast<float>(speed), engine::ForceMode::Force);
}

void MoveBullet::OnCollisionEnter(const engine::Collision& collision) {
  // A second contact before the object is gone must not leave a second dirt.
  if (*m_spent) return;
  *m_spent = true;
  const bool onEnemy = collision.gameObject && collision.gameObject->CompareTag("Enemy");
  if (!onEnemy && dirt) engine::Instantiate(dirt.get(), transform()->position(), transform()->rotation());
  engine::Destroy(gameObject());
}

// Reflection of this file's types; the folder's list calls it.
void RegisterMoveBulletTypes() {
  engine::Register<MoveBullet>("MoveBullet", "Component")
                 .Field("hitPoint", &MoveBullet::hitPoint)
                 .Field("dirt", &MoveBullet::dirt)
                 .Field("speed", &MoveBullet::speed);
}

}  // namespace game
