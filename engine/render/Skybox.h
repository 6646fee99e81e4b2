#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

// Beside a camera that clears to the sky: draws its own sky material instead of the
// scene's gradient. The material's "_SkyTopColor", "_SkyHorizonColor" and
// "_SkyGroundColor" give the gradient (unset ones keep the scene's).
class Skybox : public Component {
  TILTRUN_COMPONENT(Skybox)
 public:
  std::shared_ptr<Material> material;

  // The enabled sky of this camera's object with a material, or null.
  static const Skybox* Of(const Component& camera);

 protected:
  bool wantsFrameCalls() const override { return false; }
};

}  // namespace engine
