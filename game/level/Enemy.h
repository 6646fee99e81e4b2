#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
}

namespace game {

// A damageable target: health shown as the fill of a UI bar, speed cut by slows.
class Enemy : public engine::Component {
  TILTRUN_COMPONENT(Enemy)
 public:
  float startSpeed = 10.f;
  float speed = 10.f;  // reset from startSpeed on the first frame
  float startHealth = 100.f;
  engine::Handle<engine::Image> healthBar;

  // The bar shows health / startHealth unclamped: overkill gives a negative fill.
  void TakeDamage(float amount);
  void Slow(float pct);
  float GetHealth() const { return health; }

 protected:
  void Start() override;

 private:
  float health = 100.f;
};

}  // namespace game
