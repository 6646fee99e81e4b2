#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Bounds.h"
#include "engine/render/RenderTexture.h"

namespace engine {

class Camera;

// A cube map of the surroundings seen from this object, rendered when asked
// (RenderProbe) and once when the probe starts. Glossy materials whose object's centre
// lies inside the probe's box (`size` around it) reflect it, by their glossiness and a
// fresnel term; the nearest such probe wins. Probe views draw without per-pixel lights.
class ReflectionProbe : public Component {
  TILTRUN_COMPONENT(ReflectionProbe)
 public:
  int resolution = 64;  // pixels per cube face
  Vec3 size{10.f, 10.f, 10.f};
  float nearClipPlane = 0.3f;
  float farClipPlane = 100.f;
  int cullingMask = ~0;
  float intensity = 1.f;
  bool renderOnStart = true;

  // Draws the six faces now (when a graphics device exists; the request is counted
  // either way).
  void RenderProbe();
  int renderCount() const { return m_renderCount; }
  const std::shared_ptr<RenderTexture>& texture() const { return *m_texture; }
  Bounds bounds() const;

  // The enabled probe with a rendered cube whose box holds `point`, nearest first.
  static const ReflectionProbe* For(const Vec3& point);
  static const std::vector<ReflectionProbe*>& enabledProbes();

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  bool wantsFrameCalls() const override { return false; }

 private:
  int m_renderCount = 0;
  Transient<std::shared_ptr<RenderTexture>> m_texture;
  Handle<Camera> m_camera;
};

}  // namespace engine
