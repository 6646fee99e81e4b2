#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/ReflectionProbe.h"

namespace game {

// Re-renders `probe` when a collision starts on this object (if `onCollision`) or a
// collider enters its trigger (if `onTrigger`).
class ManualUpdateReflectionProbe : public engine::Component {
  TILTRUN_COMPONENT(ManualUpdateReflectionProbe)
 public:
  engine::Handle<engine::ReflectionProbe> probe;
  bool onCollision = true;
  bool onTrigger = true;

 protected:
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider* other) override;
  bool wantsFrameCalls() const override { return false; }
};

}  // namespace game
