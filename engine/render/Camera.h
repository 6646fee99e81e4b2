#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Ray.h"
#include "engine/render/RenderTexture.h"

namespace engine {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

// A view of the scene. Looks along its transform's +Z. Screen points are in pixels with
// the origin at the bottom-left of the screen (or of the target texture) and z the
// distance in front of the camera; viewport points go 0..1 over the camera's rect.
// worldToCameraMatrix follows the GL convention (camera space looks down -Z) and
// projectionMatrix maps that space to GL clip space, so custom matrices written for that
// convention (mirrors, oblique near planes) work unchanged. No GPU is needed for any
// of the math here.
class Camera : public Component {
  TILTRUN_COMPONENT(Camera)
 public:
  float fieldOfView = 60.f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.f;
  bool orthographic = false;
  float orthographicSize = 5.f;  // half the view height in world units
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 0.f};
  int cullingMask = ~0;
  float depth = 0;  // lower draws first
  std::shared_ptr<RenderTexture> targetTexture;
  Vec4 rect{0.f, 0.f, 1.f, 1.f};  // normalised viewport x, y, width, height

  // Size of the area drawn into, in pixels.
  float pixelWidth() const;
  float pixelHeight() const;
  Vec4 pixelRect() const;
  float aspect() const;
  void setAspect(float a) { m_aspect = a; }
  void ResetAspect() { m_aspect = 0; }

  Mat4 worldToCameraMatrix() const;
  void setWorldToCameraMatrix(const Mat4& m);
  void ResetWorldToCameraMatrix() { m_customView = false; }
  Mat4 projectionMatrix() const;
  void setProjectionMatrix(const Mat4& m);
  void ResetProjectionMatrix() { m_customProjection = false; }
  Mat4 cameraToWorldMatrix() const { return glm::inverse(worldToCameraMatrix()); }

  Vec3 WorldToScreenPoint(const Vec3& world) const;
  Vec3 WorldToViewportPoint(const Vec3& world) const;
  Vec3 ScreenToWorldPoint(const Vec3& screen) const;
  Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
  Vec3 ScreenToViewportPoint(const Vec3& screen) const;
  Vec3 ViewportToScreenPoint(const Vec3& viewport) const;
  // From the near plane through the screen point.
  Ray ScreenPointToRay(const Vec3& screen) const;
  Ray ScreenPointToRay(const Vec2& screen) const { return ScreenPointToRay(Vec3(screen, 0.f)); }
  Ray ViewportPointToRay(const Vec3& viewport) const;

  // Draws this camera now (also when disabled) if a graphics device exists.
  void Render();

  // The enabled camera tagged "MainCamera" (the first one enabled); null if none.
  static Camera* main();
  // The camera being drawn while renderers' hooks run; null outside rendering.
  static Camera* current();
  static void setCurrent(Camera* c);
  static const std::vector<Camera*>& allCameras();
  static int allCamerasCount() { return static_cast<int>(allCameras().size()); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  bool wantsFrameCalls() const override { return false; }

 private:
  float m_aspect = 0;
  bool m_customView = false, m_customProjection = false;
  Mat4 m_view{1.f}, m_projection{1.f};
};

}  // namespace engine
