#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"

namespace game {

// A flat mirror (polished floor, water). Each time its renderer is about to be drawn for
// a camera, the scene as seen in the surface's plane is drawn into a square texture by a
// hidden reflection camera (one per source camera), and the surface's materials get it
// as "_ReflectionTex" with "_ProjMatrix" mapping the surface into it. Layer 4 never
// shows in a reflection. Matrices are column vectors; element i is row i % 4, column i / 4.
class PlanarRealtimeReflectio : public engine::Component, public engine::WillRenderObjectListener {
  TILTRUN_COMPONENT(PlanarRealtimeReflectio)
 public:
  static constexpr int kNeverReflectedLayer = 4;

  bool m_DisablePixelLights = true;
  int m_TextureResolution = 1024;
  float m_clipPlaneOffset = 0.07f;
  bool m_NormalsFromMesh = false;
  bool m_BaseClipOffsetFromMesh = false;
  bool m_BaseClipOffsetFromMeshInverted = false;
  int m_ReflectLayers = ~0;

  void OnWillRenderObject() override;

  static void CalculateReflectionMatrix(engine::Mat4& reflectionMat, const engine::Vec4& plane);
  engine::Vec4 CameraSpacePlane(const engine::Camera& cam, const engine::Vec3& pos, const engine::Vec3& normal, float sideSign) const;
  static void CalculateObliqueMatrix(engine::Mat4& projection, const engine::Vec4& clipPlane);
  static float sgn(float a) { return a > 0.f ? 1.f : a < 0.f ? -1.f : 0.f; }
  static void UpdateCameraModes(engine::Camera* src, engine::Camera* dest);
  void CreateSurfaceObjects(engine::Camera* currentCamera, engine::Camera*& reflectionCamera);

  // Read-only state, for tests and the inspector.
  float finalClipPlaneOffset() const { return m_finalClipPlaneOffset; }
  engine::Vec3 calculatedNormal() const { return m_calculatedNormal; }
  const std::shared_ptr<engine::RenderTexture>& reflectionTexture() const { return *m_ReflectionTexture; }
  // The reflection camera made for `source`, or null.
  engine::Camera* ReflectionCameraFor(const engine::Camera* source) const;
  int reflectionCameraCount() const;
  static bool insideRendering() { return s_InsideRendering; }

 protected:
  void OnDisable() override;
  bool wantsFrameCalls() const override { return false; }

 private:
  // The size the texture is made with: the scene's value within the quality setting.
  int WantedResolution() const;

  float m_finalClipPlaneOffset = 0.f;
  engine::Vec3 m_calculatedNormal{0.f};
  engine::Transient<std::vector<std::pair<engine::Handle<engine::Camera>, engine::Handle<engine::Camera>>>> m_ReflectionCameras;
  engine::Transient<std::shared_ptr<engine::RenderTexture>> m_ReflectionTexture;
  int m_OldReflectionTextureSize = 0;
  static bool s_InsideRendering;
};

// The same mirror under its second name (scenes use either).
class PlanarRealtimeReflection : public PlanarRealtimeReflectio {
  TILTRUN_COMPONENT(PlanarRealtimeReflection)
};

}  // namespace game
