/*
 * Renders a cube map for a probe through a camera of its own and finds the probe that serves a
 * given point. OnEnable and OnDisable maintain the static list that For searches. The texture and
 * camera are made at the first render and reused by later ones. While the six faces are drawn, the
 * shared pixel light count and the culling direction are changed, and both are set back
 * afterwards.
 */
#include "engine/render/ReflectionProbe.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeInfo.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderSettings.h"

namespace engine {

namespace {
std::vector<ReflectionProbe*>& Enabled() {
  static std::vector<ReflectionProbe*> probes;
  return probes;
}

// The GL cube-map faces in order +X, -X, +Y, -Y, +Z, -Z: where each looks and its up.
struct Face {
  Vec3 forward, up;
};
const Face kFaces[6] = {{{1.f, 0.f, 0.f}, {0.f, -1.f, 0.f}}, {{-1.f, 0.f, 0.f}, {0.f, -1.f, 0.f}}, {{0.f, 1.f, 0.f}, {0.f, 0.f, 1.f}},
                        {{0.f, -1.f, 0.f}, {0.f, 0.f, -1.f}}, {{0.f, 0.f, 1.f}, {0.f, -1.f, 0.f}}, {{0.f, 0.f, -1.f}, {0.f, -1.f, 0.f}}};
}  // namespace

const std::vector<ReflectionProbe*>& ReflectionProbe::enabledProbes() { return Enabled(); }
void ReflectionProbe::OnEnable() { Enabled().push_back(this); }
// Leaves the list, so For no longer meets this pointer, and destroys the camera's object. The
// texture is kept, so a probe enabled again can serve its last picture at once.
void ReflectionProbe::OnDisable() {
  auto& p = Enabled();
  p.erase(std::remove(p.begin(), p.end(), this), p.end());
  if (m_camera) DestroyImmediate(m_camera->gameObject());
  m_camera.reset();
}

void ReflectionProbe::Start() {
  if (renderOnStart) RenderProbe();
}

Bounds ReflectionProbe::bounds() const { return Bounds(transform()->position(), size); }

void ReflectionProbe::RenderProbe() {
  ++m_renderCount;
  if (!GraphicsDevice::current() || !isActiveAndEnabled()) return;
  auto& tex = *m_texture;
  const int res = std::clamp(resolution, 8, 1024);
  // Compared after clamping: resolutions of 1500 and 2000 both mean 1024 and keep the same
  // texture.
  if (!tex || tex->width() != res) {
    tex = std::make_shared<RenderTexture>(res, res, 16);
    tex->isCubemap = true;
    tex->dontSave = true;
    tex->name = "__ReflectionProbe" + std::to_string(instanceId());
  }
  if (!m_camera) {
    auto* go = GameObject::Create("Reflection Probe Camera " + std::to_string(instanceId()));
    go->dontSave = true;
    m_camera = go->AddComponent<Camera>();
    m_camera->setEnabled(false);
  }
  Camera* cam = m_camera.get();
  const Vec3 at = transform()->position();
  cam->transform()->setPosition(at);
  cam->clearFlags = CameraClearFlags::Skybox;
  cam->cullingMask = cullingMask;
  cam->nearClipPlane = nearClipPlane;
  cam->farClipPlane = farClipPlane;
  // A square view of 90 degrees covers exactly one cube face, so the six views meet without gaps
  // or overlap.
  cam->fieldOfView = 90.f;
  cam->setAspect(1.f);
  cam->targetTexture = tex;
  cam->setProjectionMatrix(glm::perspective(glm::radians(90.f), 1.f, nearClipPlane, farClipPlane));
  // The count belongs to the whole run, so leaving before it is restored below would take the
  // pixel lights from later views too.
  const int lights = RenderSettings::pixelLightCount();
  RenderSettings::setPixelLightCount(0);
  // The cube-map face layout is mirrored against this engine's cameras: faces flip.
  GraphicsDevice::setInvertCulling(true);
  for (int f = 0; f < 6; ++f) {
    tex->activeFace = f;
    cam->setWorldToCameraMatrix(glm::lookAt(at, at + kFaces[f].forward, kFaces[f].up));
    cam->Render();
  }
  GraphicsDevice::setInvertCulling(false);
  tex->activeFace = 0;
  RenderSettings::setPixelLightCount(lights);
  // Set after the last face, because For passes over a probe until its first render has got this
  // far.
  tex->rendered = true;
}

const ReflectionProbe* ReflectionProbe::For(const Vec3& point) {
  const ReflectionProbe* best = nullptr;
  float bestDist = 0.f;
  for (const ReflectionProbe* p : Enabled()) {
    if (!p->isActiveAndEnabled() || !*p->m_texture || !(*p->m_texture)->rendered) continue;
    const Bounds b = p->bounds();
    // A point exactly on the box's surface still counts as inside.
    if (glm::any(glm::greaterThan(glm::abs(point - b.center), b.extents))) continue;
    const float d = glm::distance(point, b.center);
    // Distance is measured to the box's centre; on a tie the probe enabled earlier stays.
    if (!best || d < bestDist) {
      best = p;
      bestDist = d;
    }
  }
  return best;
}

// Reflection of this file's types; the folder's list calls it.
void RegisterReflectionProbeTypes() {
  Register<ReflectionProbe>("ReflectionProbe", "Component")
      .Field("resolution", &ReflectionProbe::resolution)
      .Field("size", &ReflectionProbe::size)
      .Field("nearClipPlane", &ReflectionProbe::nearClipPlane)
      .Field("farClipPlane", &ReflectionProbe::farClipPlane)
      .Field("cullingMask", &ReflectionProbe::cullingMask)
      .Field("intensity", &ReflectionProbe::intensity)
      .Field("renderOnStart", &ReflectionProbe::renderOnStart);
}

}  // namespace engine
