/*
 * Keeps the list of enabled cameras and does the maths between world, viewport and screen space.
 * Every conversion builds on worldToCameraMatrix and projectionMatrix, either computed from the
 * transform and lens fields on each call or replaced by a custom matrix until it is reset.
 * pixelRect ties viewport coordinates to pixels and also supplies the default aspect. Drawing
 * itself is passed to the current GraphicsDevice.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/Platform.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeInfo.h"
#include "engine/render/GraphicsDevice.h"

namespace engine {


namespace {
// Raw pointers in the order the cameras were enabled. As a function-local static the list is built
// on first use, whatever the order of static initialisation.
std::vector<Camera*>& Enabled() {
  static std::vector<Camera*> list;
  return list;
}
Camera*& Current() {
  static Camera* c = nullptr;
  return c;
}
}  // namespace

void Camera::OnEnable() { Enabled().push_back(this); }
void Camera::OnDisable() {
  auto& l = Enabled();
  l.erase(std::remove(l.begin(), l.end(), this), l.end());
  // Without this, current() could keep pointing at a camera that is about to be destroyed.
  if (Current() == this) Current() = nullptr;
}

// This is the live list, so enabling or disabling a camera while looping over it invalidates the
// loop's iterators.
const std::vector<Camera*>& Camera::allCameras() { return Enabled(); }
Camera* Camera::current() { return Current(); }
void Camera::setCurrent(Camera* c) { Current() = c; }

Camera* Camera::main() {
  for (Camera* c : Enabled())
    if (c->CompareTag("MainCamera") && c->isActiveAndEnabled()) return c;
  return nullptr;
}

Vec4 Camera::pixelRect() const {
  float w = targetTexture ? static_cast<float>(targetTexture->width()) : static_cast<float>(Platform::screenWidth());
  float h = targetTexture ? static_cast<float>(targetTexture->height()) : static_cast<float>(Platform::screenHeight());
  // Each component is clamped on its own, then the far edges are capped at 1. A rect of (0.5, 0,
  // 1, 1) on 1280x720 starts at x 640 and ends at min(1.5, 1) * 1280, giving 640x720. The result
  // is at least one pixel each way, so aspect and ScreenToViewportPoint never divide by zero.
  Vec4 r = glm::clamp(rect, Vec4(0.f), Vec4(1.f));
  float x0 = r.x * w, y0 = r.y * h;
  float x1 = std::min(r.x + r.z, 1.f) * w, y1 = std::min(r.y + r.w, 1.f) * h;
  return {x0, y0, std::max(x1 - x0, 1.f), std::max(y1 - y0, 1.f)};
}
float Camera::pixelWidth() const { return pixelRect().z; }
float Camera::pixelHeight() const { return pixelRect().w; }
float Camera::aspect() const {
  // Zero, the value ResetAspect sets, means the aspect follows pixelRect.
  if (m_aspect > 0) return m_aspect;
  Vec4 r = pixelRect();
  return r.z / r.w;
}

Mat4 Camera::worldToCameraMatrix() const {
  if (m_customView) return m_view;
  Transform* t = transform();
  // Only position and rotation are used; a scaled transform does not stretch the view.
  Mat4 world = glm::translate(Mat4(1.f), t->position()) * glm::mat4_cast(t->rotation());
  // Camera space looks down -Z: flip the world's forward axis.
  return glm::scale(Mat4(1.f), Vec3(1.f, 1.f, -1.f)) * glm::inverse(world);
}
void Camera::setWorldToCameraMatrix(const Mat4& m) {
  m_view = m;
  m_customView = true;
}

Mat4 Camera::projectionMatrix() const {
  if (m_customProjection) return m_projection;
  // Near is kept above zero and far beyond near, since equal planes or a zero near plane would
  // make the projection divide by zero.
  const float n = std::max(nearClipPlane, 1e-4f), f = std::max(farClipPlane, n + 1e-3f);
  if (orthographic) {
    // The size is half the height: 5 at an aspect of 16:9 shows 10 units vertically and about 17.8
    // across.
    const float h = orthographicSize, w = h * aspect();
    return glm::ortho(-w, w, -h, h, n, f);
  }
  return glm::perspective(glm::radians(std::clamp(fieldOfView, 1e-3f, 179.f)), aspect(), n, f);
}
void Camera::setProjectionMatrix(const Mat4& m) {
  m_projection = m;
  m_customProjection = true;
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
  Vec4 view = worldToCameraMatrix() * Vec4(world, 1.f);
  Vec4 clip = projectionMatrix() * view;
  // Guards the divide for points level with the camera. Points behind a perspective camera have a
  // negative w, so their x and y come out mirrored; callers must check that the returned z is
  // positive.
  float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
  return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, -view.z};
}

Vec3 Camera::ViewportToScreenPoint(const Vec3& v) const {
  Vec4 r = pixelRect();
  // For a camera on the right half of a 1280 pixel wide screen, viewport x 0.5 becomes 640 + 0.5 *
  // 640 = 960.
  return {r.x + v.x * r.z, r.y + v.y * r.w, v.z};
}
Vec3 Camera::ScreenToViewportPoint(const Vec3& s) const {
  Vec4 r = pixelRect();
  return {(s.x - r.x) / r.z, (s.y - r.y) / r.w, s.z};
}
Vec3 Camera::WorldToScreenPoint(const Vec3& world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Ray Camera::ViewportPointToRay(const Vec3& v) const {
  const Mat4 inv = glm::inverse(projectionMatrix() * worldToCameraMatrix());
  // Takes a GL depth, -1 for the near plane and 1 for the far plane, back to world space. The
  // viewport's 0..1 becomes -1..1 first, so 0.5 is the centre; v.z plays no part.
  auto unproject = [&](float ndcZ) {
    Vec4 p = inv * Vec4(v.x * 2.f - 1.f, v.y * 2.f - 1.f, ndcZ, 1.f);
    return Vec3(p) / p.w;
  };
  Vec3 nearP = unproject(-1.f), farP = unproject(1.f);
  return Ray(nearP, farP - nearP);
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& v) const {
  // The point on the viewport ray whose distance in front of the camera is v.z.
  Ray r = ViewportPointToRay(v);
  const Mat4 view = worldToCameraMatrix();
  float depth0 = -(view * Vec4(r.origin, 1.f)).z;
  // The w of 0 leaves out the camera's position, giving the depth gained per step along the
  // direction. Dividing by it makes the result right for slanted rays too: from a near plane at
  // 0.3, reaching depth 10 with 0.8 gained per step takes 9.7 / 0.8 = 12.125 steps.
  float depthPerUnit = -(view * Vec4(r.direction, 0.f)).z;
  // A ray that gains no depth can never reach v.z, so its start is returned instead of dividing by
  // zero.
  if (std::abs(depthPerUnit) < 1e-12f) return r.origin;
  return r.GetPoint((v.z - depth0) / depthPerUnit);
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }
Ray Camera::ScreenPointToRay(const Vec3& s) const { return ViewportPointToRay(ScreenToViewportPoint(s)); }

void Camera::Render() {
  if (GraphicsDevice* d = GraphicsDevice::current()) d->RenderCamera(*this);
}

// Reflection of this file's types; the folder's list calls it.
void RegisterCameraTypes() {
  // The numbers must match those of CameraClearFlags in the header.
  RegisterEnum<CameraClearFlags>("CameraClearFlags",
                                                        {{"Skybox", 1}, {"SolidColor", 2}, {"Depth", 3}, {"Nothing", 4}});
  Register<Camera>("Camera", "Component")
                        .Field("fieldOfView", &Camera::fieldOfView)
                        .Field("nearClipPlane", &Camera::nearClipPlane)
                        .Field("farClipPlane", &Camera::farClipPlane)
                        .Field("orthographic", &Camera::orthographic)
                        .Field("orthographicSize", &Camera::orthographicSize)
                        .Field("clearFlags", &Camera::clearFlags)
                        .Field("backgroundColor", &Camera::backgroundColor)
                        .Field("cullingMask", &Camera::cullingMask)
                        .Field("depth", &Camera::depth)
                        .Field("rect", &Camera::rect);
}

}  // namespace engine
