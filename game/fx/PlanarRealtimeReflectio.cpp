/*
 * Draws a planar mirror: just before the surface is rendered, the scene is rendered once more from
 * a camera reflected in the surface's plane, into a texture handed to the surface's materials.
 * OnWillRenderObject runs it all for the camera now drawing: it finds the plane, gets the texture
 * and mirror camera from CreateSurfaceObjects, copies the camera's settings, sets the mirrored
 * view and then the clipped projection computed from it, and renders. Texture and cameras are kept
 * between frames until OnDisable frees them, and a static flag shared by all mirrors stops
 * recursion.
 */
#include "game/fx/PlanarRealtimeReflectio.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeInfo.h"
#include "engine/render/FlareLayer.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Skybox.h"
#include "game/core/ReflectionQuality.h"

namespace game {

using engine::Camera;
using engine::Mat4;
using engine::Vec3;
using engine::Vec4;

// True only while some mirror is working on its view. It is a plain bool, so mirrors must render
// on one thread.
bool PlanarRealtimeReflectio::s_InsideRendering = false;

namespace {

// The mesh of the object's filter, or null without a filter or mesh.
std::shared_ptr<engine::Mesh> SurfaceMesh(const engine::Component& c) {
  auto* f = c.gameObject()->GetComponent<engine::MeshFilter>();
  return f ? f->sharedMesh() : nullptr;
}

}  // namespace

// The smaller of the mirror's own size and the quality limit: 1024 under a limit of 512 gives 512.
// Zero or less becomes 1, so the texture has at least one pixel.
int PlanarRealtimeReflectio::WantedResolution() const {
  return std::max(1, std::min(m_TextureResolution, ReflectionQuality::maxTextureSize()));
}

void PlanarRealtimeReflectio::OnWillRenderObject() {
  auto* rend = gameObject()->GetComponent<engine::MeshRenderer>();
  if (!enabled() || !rend || !rend->sharedMaterial() || !rend->enabled()) return;
  Camera* cam = Camera::current();
  if (!cam) return;
  // The quality setting can switch mirror views off: the surface is drawn without one.
  if (!ReflectionQuality::reflectionsOn()) return;

  const auto mesh = SurfaceMesh(*this);
  const bool meshVertex = mesh && !mesh->positions.empty();
  // The first vertex's normal stands for the whole surface, which fits only a flat mesh.
  if (m_NormalsFromMesh && meshVertex && !mesh->normals.empty())
    m_calculatedNormal = glm::normalize(transform()->TransformDirection(mesh->normals[0]));

  // Both offset flags: the additive one wins.
  if (m_BaseClipOffsetFromMesh && meshVertex)
    m_finalClipPlaneOffset = glm::length(transform()->position() - transform()->TransformPoint(mesh->positions[0])) + m_clipPlaneOffset;
  else if (m_BaseClipOffsetFromMeshInverted && meshVertex)
    m_finalClipPlaneOffset = m_clipPlaneOffset - glm::length(transform()->position() - transform()->TransformPoint(mesh->positions[0]));
  else
    m_finalClipPlaneOffset = m_clipPlaneOffset;

  // A mirror seen in a mirror keeps its old image: reflections never nest.
  if (s_InsideRendering) return;
  // The early returns all lie above this line; one added between here and the reset at the end
  // would leave every mirror with its old image.
  s_InsideRendering = true;

  Camera* reflectionCamera = nullptr;
  CreateSurfaceObjects(cam, reflectionCamera);

  const Vec3 pos = transform()->position();
  const Vec3 normal = m_NormalsFromMesh && mesh ? m_calculatedNormal : transform()->up();

  const int oldPixelLightCount = engine::RenderSettings::pixelLightCount();
  if (m_DisablePixelLights) engine::RenderSettings::setPixelLightCount(0);

  UpdateCameraModes(cam, reflectionCamera);

  // Plane equation dot(normal, x) + d = 0, moved along the normal by the offset: height 2, normal
  // up and offset 0.1 give d = -2.1, the plane y = 2.1.
  const float d = -glm::dot(normal, pos) - m_finalClipPlaneOffset;
  const Vec4 reflectionPlane(normal.x, normal.y, normal.z, d);
  Mat4 reflection(0.f);
  CalculateReflectionMatrix(reflection, reflectionPlane);
  const Vec3 oldpos = cam->transform()->position();
  const Vec3 newpos = Vec3(reflection * Vec4(oldpos, 1.f));
  // World points are reflected first and then seen by the source camera. This must come before
  // CameraSpacePlane, which reads the mirror camera's view matrix.
  reflectionCamera->setWorldToCameraMatrix(cam->worldToCameraMatrix() * reflection);

  // Near plane on the surface: nothing below it reaches the mirror image.
  const Vec4 clipPlane = CameraSpacePlane(*reflectionCamera, pos, normal, 1.f);
  // A copy, so the source camera keeps its own projection, which the projector matrix below needs
  // unchanged.
  Mat4 projection = cam->projectionMatrix();
  CalculateObliqueMatrix(projection, clipPlane);
  reflectionCamera->setProjectionMatrix(projection);

  reflectionCamera->cullingMask = m_ReflectLayers & ~(1 << kNeverReflectedLayer);
  reflectionCamera->targetTexture = *m_ReflectionTexture;

  // The mirrored view turns every triangle's winding around.
  engine::GraphicsDevice::setInvertCulling(true);
  reflectionCamera->transform()->setPosition(newpos);
  const Vec3 euler = cam->transform()->eulerAngles();
  reflectionCamera->transform()->setEulerAngles(Vec3(0.f, euler.y, euler.z));
  reflectionCamera->Render();
  reflectionCamera->transform()->setPosition(oldpos);
  engine::GraphicsDevice::setInvertCulling(false);

  const auto& materials = rend->sharedMaterials();
  for (const auto& m : materials)
    if (m && m->HasProperty("_ReflectionTex")) m->SetTexture("_ReflectionTex", *m_ReflectionTexture);

  // Object space (unscaled) to the source camera's screen, in 0..1.
  const Mat4 bias = glm::translate(Mat4(1.f), Vec3(0.5f)) * glm::scale(Mat4(1.f), Vec3(0.5f));
  // The inverse takes the object's scale out of the model matrix: scale 2 gives 0.5, and a zero
  // axis gives 0 instead of a division by zero.
  const Vec3 s = transform()->lossyScale();
  const Vec3 inv(s.x != 0.f ? 1.f / s.x : 0.f, s.y != 0.f ? 1.f / s.y : 0.f, s.z != 0.f ? 1.f / s.z : 0.f);
  const Mat4 model = transform()->localToWorldMatrix() * glm::scale(Mat4(1.f), inv);
  const Mat4 projector = bias * cam->projectionMatrix() * cam->worldToCameraMatrix() * model;
  for (const auto& m : materials)
    if (m) m->SetMatrix("_ProjMatrix", projector);

  if (m_DisablePixelLights) engine::RenderSettings::setPixelLightCount(oldPixelLightCount);
  s_InsideRendering = false;
}

// Reflects points in the plane p = (normal, d), whose normal must have length 1. For p = (0, 1, 0,
// -2), the plane y = 2, m[1][1] is -1 and m[3][1] is 4, so a point at height 5 lands at -5 + 4 =
// -1.
void PlanarRealtimeReflectio::CalculateReflectionMatrix(Mat4& m, const Vec4& p) {
  // glm indexes [column][row].
  m[0][0] = 1.f - 2.f * p[0] * p[0];
  m[1][0] = -2.f * p[0] * p[1];
  m[2][0] = -2.f * p[0] * p[2];
  m[3][0] = -2.f * p[3] * p[0];

  m[0][1] = -2.f * p[1] * p[0];
  m[1][1] = 1.f - 2.f * p[1] * p[1];
  m[2][1] = -2.f * p[1] * p[2];
  m[3][1] = -2.f * p[3] * p[1];

  m[0][2] = -2.f * p[2] * p[0];
  m[1][2] = -2.f * p[2] * p[1];
  m[2][2] = 1.f - 2.f * p[2] * p[2];
  m[3][2] = -2.f * p[3] * p[2];

  m[0][3] = 0.f;
  m[1][3] = 0.f;
  m[2][3] = 0.f;
  m[3][3] = 1.f;
}

// Gives the plane in the camera's space, with the same offset as the reflection plane. The point
// is transformed with w = 1 and the normal with w = 0, so that the camera's position affects only
// the point.
Vec4 PlanarRealtimeReflectio::CameraSpacePlane(const Camera& cam, const Vec3& pos, const Vec3& normal, float sideSign) const {
  const Vec3 offsetPos = pos + normal * m_finalClipPlaneOffset;
  const Mat4 w = cam.worldToCameraMatrix();
  const Vec3 cpos = Vec3(w * Vec4(offsetPos, 1.f));
  const Vec3 cnormal = glm::normalize(Vec3(w * Vec4(normal, 0.f))) * sideSign;
  return Vec4(cnormal, -glm::dot(cpos, cnormal));
}

// Replaces the near plane by clipPlane. Depth is cut where clip z + w = 0, which is the third row
// plus the fourth, so making that sum equal to the scaled plane moves the cut there; the x and y
// rows stay as they are.
void PlanarRealtimeReflectio::CalculateObliqueMatrix(Mat4& projection, const Vec4& clipPlane) {
  // The corner of the view opposite the plane, in camera space; scaling the plane so the
  // far plane passes through it keeps as much depth precision as an oblique frustum can.
  const Vec4 q = glm::inverse(projection) * Vec4(sgn(clipPlane.x), sgn(clipPlane.y), 1.f, 1.f);
  // dot(c, q) is now 2 and q has clip w = 1, so the new depth at q is 2 - 1 = 1, exactly on the
  // far plane.
  const Vec4 c = clipPlane * (2.f / glm::dot(clipPlane, q));
  // Third row = c - fourth row (elements 2, 6, 10, 14 against 3, 7, 11, 15).
  projection[0][2] = c.x - projection[0][3];
  projection[1][2] = c.y - projection[1][3];
  projection[2][2] = c.z - projection[2][3];
  projection[3][2] = c.w - projection[3][3];
}

// Runs for every mirror render, so that changes to the source camera reach the mirror. Culling
// mask and target texture are not copied, as the caller gives the mirror its own.
void PlanarRealtimeReflectio::UpdateCameraModes(Camera* src, Camera* dest) {
  if (!dest || !src) return;
  dest->clearFlags = src->clearFlags;
  dest->backgroundColor = src->backgroundColor;
  if (src->clearFlags == engine::CameraClearFlags::Skybox) {
    auto* sky = src->gameObject()->GetComponent<engine::Skybox>();
    auto* mysky = dest->gameObject()->GetComponent<engine::Skybox>();
    if (mysky) {
      if (!sky || !sky->material) {
        mysky->setEnabled(false);
      } else {
        mysky->setEnabled(true);
        mysky->material = sky->material;
      }
    }
  }
  dest->farClipPlane = src->farClipPlane;
  dest->nearClipPlane = src->nearClipPlane;
  dest->orthographic = src->orthographic;
  dest->fieldOfView = src->fieldOfView;
  dest->setAspect(src->aspect());
  dest->orthographicSize = src->orthographicSize;
}

void PlanarRealtimeReflectio::CreateSurfaceObjects(Camera* currentCamera, Camera*& reflectionCamera) {
  reflectionCamera = nullptr;
  const int size = WantedResolution();
  auto& texture = *m_ReflectionTexture;
  if (!texture || m_OldReflectionTextureSize != size) {
    if (texture) texture->Release();
    texture = std::make_shared<engine::RenderTexture>(size, size, 16);
    texture->name = "__SurfaceReflection" + std::to_string(instanceId());
    texture->isPowerOfTwo = true;
    texture->dontSave = true;
    m_OldReflectionTextureSize = size;
  }

  // Each source camera gets a mirror camera of its own, reused from then on, while one texture
  // serves them all.
  if ((reflectionCamera = ReflectionCameraFor(currentCamera))) return;

  auto* go = engine::GameObject::Create("Surface Refl Camera id" + std::to_string(instanceId()) + " for " +
                                        std::to_string(currentCamera->instanceId()));
  // Drawn only when told to; not part of the scene's saved or listed content.
  go->dontSave = true;
  reflectionCamera = go->AddComponent<Camera>();
  go->AddComponent<engine::Skybox>();
  reflectionCamera->setEnabled(false);
  go->transform()->SetPositionAndRotation(transform()->position(), transform()->rotation());
  go->AddComponent<engine::FlareLayer>();
  m_ReflectionCameras->emplace_back(currentCamera, reflectionCamera);
}

Camera* PlanarRealtimeReflectio::ReflectionCameraFor(const Camera* source) const {
  // A pair whose mirror camera has been destroyed does not match, so CreateSurfaceObjects makes a
  // new one.
  for (const auto& [src, refl] : *m_ReflectionCameras)
    if (src.get() == source && refl) return refl.get();
  return nullptr;
}

int PlanarRealtimeReflectio::reflectionCameraCount() const {
  int n = 0;
  for (const auto& entry : *m_ReflectionCameras) n += entry.second ? 1 : 0;
  return n;
}

void PlanarRealtimeReflectio::OnDisable() {
  if (*m_ReflectionTexture) {
    (*m_ReflectionTexture)->Release();
    m_ReflectionTexture->reset();
  }
  for (auto& entry : *m_ReflectionCameras)
    if (auto* c = entry.second.get()) engine::DestroyImmediate(c->gameObject());
  m_ReflectionCameras->clear();
  m_OldReflectionTextureSize = 0;
}

namespace {
// One field list for two component types, so both are registered with the same field names.
template <class T>
void RegisterMirror(const char* name) {
  engine::Register<T>(name, "Component")
      .Field("m_DisablePixelLights", &T::m_DisablePixelLights)
      .Field("m_TextureResolution", &T::m_TextureResolution)
      .Field("m_clipPlaneOffset", &T::m_clipPlaneOffset)
      .Field("m_NormalsFromMesh", &T::m_NormalsFromMesh)
      .Field("m_BaseClipOffsetFromMesh", &T::m_BaseClipOffsetFromMesh)
      .Field("m_BaseClipOffsetFromMeshInverted", &T::m_BaseClipOffsetFromMeshInverted)
      .Field("m_ReflectLayers", &T::m_ReflectLayers);
}
}  // namespace

// Reflection of this file's types; the folder's list calls it.
void RegisterPlanarRealtimeReflectioTypes() {
  RegisterMirror<PlanarRealtimeReflectio>("PlanarRealtimeReflectio");
  RegisterMirror<PlanarRealtimeReflection>("PlanarRealtimeReflection");
}

}  // namespace game
