#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Gizmos.h"
#include "engine/render/Texture.h"

namespace game {

// Publishes, for every shader, the baked light of bumped surfaces: "_LightmapDir" (the
// direction the light comes from: against this object's forward), "_LightmapColor" and
// "_SpecCube" (the baked specular texture). Every frame, and while gizmos are drawn.
class BumpLightMap : public engine::Component, public engine::GizmoDrawer {
  TILTRUN_COMPONENT(BumpLightMap)
 public:
  engine::Color lightColor{0.f, 0.f, 0.f, 0.f};
  std::shared_ptr<engine::Texture> specularBake;

  void Publish() const;
  void OnDrawGizmos() override { Publish(); }

 protected:
  void Update() override { Publish(); }
};

}  // namespace game
