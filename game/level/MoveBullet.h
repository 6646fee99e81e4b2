#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace game {

// A physics projectile thrown once towards `hitPoint`. Wherever it lands (unless on an
// enemy) it leaves a copy of `dirt`; it goes away on its first solid contact.
class MoveBullet : public engine::Component {
  TILTRUN_COMPONENT(MoveBullet)
 public:
  engine::Vec3 hitPoint{0.f};
  engine::Handle<engine::GameObject> dirt;
  int speed = 0;  // strength of the single push

 protected:
  void Start() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  engine::Transient<bool> m_spent;
};

}  // namespace game
