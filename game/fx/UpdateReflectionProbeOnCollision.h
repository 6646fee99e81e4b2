#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/ReflectionProbe.h"

namespace game {

// Re-renders the reflection probe on its own object whenever a collision starts there
// (a ball that shows its surroundings anew each time it hits something).
class UpdateReflectionProbeOnCollision : public engine::Component {
  TILTRUN_COMPONENT(UpdateReflectionProbeOnCollision)
 public:
  engine::ReflectionProbe* probe() const { return m_probe.get(); }

 protected:
  void Awake() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  bool wantsFrameCalls() const override { return false; }

 private:
  engine::Handle<engine::ReflectionProbe> m_probe;
};

}  // namespace game
