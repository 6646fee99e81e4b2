// The mirror surface: its matrices, and the cameras and texture it keeps, driven through
// the real per-camera render hook (headless: the reflection camera's draw is a no-op).
#include <gtest/gtest.h>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Skybox.h"
#include "game/core/ReflectionQuality.h"
#include "game/fx/PlanarRealtimeReflectio.h"

using namespace engine;
using game::PlanarRealtimeReflectio;
using game::ReflectionQuality;

namespace {

// Mirrors drawn while the test runs; the stored setting is put back afterwards.
struct HighQuality {
  HighQuality() { ReflectionQuality::setLevel(ReflectionQuality::High); }
  ~HighQuality() { PlayerPrefs::DeleteKey(ReflectionQuality::kKey); }
};

// Counts objects whose name starts with the prefix: rfind with position 0 can match only at the
// start. Objects already marked destroyed are left out, so a count taken right after a teardown is
// not inflated by ones the walk still visits.
int CountObjectsNamed(Runtime& rt, const std::string& prefix) {
  int n = 0;
  rt.ForEachObject([&](GameObject* g) {
    if (!g->destroyed() && g->name.rfind(prefix, 0) == 0) ++n;
    return true;
  }, true);
  return n;
}

// Plain pointers to one floor object and its two components, bundled so a test can reach each of
// them; the struct frees nothing.
struct Surface {
  GameObject* go;
  PlanarRealtimeReflectio* mirror;
  MeshRenderer* renderer;
};

// Builds a floor with its own new material, so a texture set on one surface never shows up on
// another's. Passing false for withFilter leaves the object without a mesh, which is how the
// normal's fallback is reached.
Surface MakeSurface(const std::string& shader = "Reflective", bool withFilter = true) {
  auto* go = GameObject::Create("Floor");
  if (withFilter) go->AddComponent<MeshFilter>()->meshName = "Plane";
  auto* r = go->AddComponent<MeshRenderer>();
  r->setSharedMaterial(std::make_shared<Material>(shader));
  auto* m = go->AddComponent<PlanarRealtimeReflectio>();
  return {go, m, r};
}

// Aims the camera at the world origin, since the direction from the position to the origin is
// minus the position. The position must therefore not be zero, or there is no direction to look
// in.
Camera* MakeCamera(const std::string& name, const Vec3& at) {
  auto* go = GameObject::Create(name);
  go->transform()->setPosition(at);
  go->transform()->setRotation(LookRotation(-at));
  return go->AddComponent<Camera>();
}

// What the pipeline does for each camera that sees the surface.
void DrawFor(Surface& s, Camera* cam) {
  // The mirror works for whichever camera is current, so that has to be set before the hook runs.
  // It is cleared afterwards, which a later test relies on when it calls the hook with no camera
  // rendering.
  Camera::setCurrent(cam);
  s.renderer->NotifyWillRender(cam);
  Camera::setCurrent(nullptr);
}

// The expected answer, worked out without a matrix: step back twice the signed distance along the
// normal. The normal must have length 1. For the plane y = 2.5, stored as (0, 1, 0, -2.5), the
// point (1, 2, 3) has distance -0.5 and lands on (1, 3, 3).
Vec3 Reflect(const Vec4& plane, const Vec3& p) { return p - 2.f * (glm::dot(Vec3(plane), p) + plane.w) * Vec3(plane); }

}  // namespace

TEST(PlanarReflectionMath, ReflectionMatrixMirrorsPointsInThePlane) {
  // The normals all have length 1, as the formula needs, including the slanted one: 0.36 + 0.64 =
  // 1. The planes cover one through the origin, offsets of both signs and a normal off the axes.
  const Vec4 planes[] = {{0.f, 1.f, 0.f, 0.f}, {0.f, 1.f, 0.f, -2.5f}, {1.f, 0.f, 0.f, 3.f}, {0.6f, 0.8f, 0.f, -1.f}};
  const Vec3 points[] = {{0.f, 0.f, 0.f}, {1.f, 2.f, 3.f}, {-4.f, 0.5f, 7.f}};
  for (const Vec4& plane : planes) {
    // Starts from zeros instead of the identity, so the checks on the bottom row show that the
    // function writes the 1 in the corner itself.
    Mat4 m(0.f);
    PlanarRealtimeReflectio::CalculateReflectionMatrix(m, plane);
    // Element i is row i % 4, column i / 4: the translation column holds -2ad, -2bd, -2cd.
    const float* e = glm::value_ptr(m);
    // For the slanted plane (0.6, 0.8, 0, -1) these come to 1.2 and 1.6 for the translation, and
    // -0.96 for the term that mixes x and y.
    EXPECT_FLOAT_EQ(e[12], -2.f * plane.x * plane.w);
    EXPECT_FLOAT_EQ(e[13], -2.f * plane.y * plane.w);
    EXPECT_FLOAT_EQ(e[4], -2.f * plane.x * plane.y);
    EXPECT_FLOAT_EQ(e[15], 1.f);
    EXPECT_FLOAT_EQ(e[3], 0.f);
    for (const Vec3& p : points) {
      const Vec3 got = Vec3(m * Vec4(p, 1.f)), want = Reflect(plane, p);
      EXPECT_NEAR(glm::distance(got, want), 0.f, 1e-4f) << "plane " << plane.x << "," << plane.y << "," << plane.z << "," << plane.w;
    }
  }
}

TEST(PlanarReflectionMath, ObliqueProjectionPutsTheNearPlaneOnTheClipPlane) {
  struct Case {
    Vec4 plane;  // camera space, GL convention (looking down -Z)
  } cases[] = {{{0.f, 1.f, 0.f, 1.f}}, {{0.f, 0.7071f, 0.7071f, 2.f}}, {{0.3f, 0.9f, 0.3f, 1.5f}}};
  for (const Case& c : cases) {
    Mat4 p = glm::perspective(glm::radians(60.f), 16.f / 9.f, 0.3f, 1000.f);
    const Mat4 before = p;
    PlanarRealtimeReflectio::CalculateObliqueMatrix(p, c.plane);
    // The third case's normal is a little shorter than 1, so the test normalizes it, and below
    // divides the offset by the same length. That makes base the plane's point nearest the camera.
    const Vec3 n = glm::normalize(Vec3(c.plane));
    // Points on the plane, in front of the camera.
    const Vec3 base = -n * (c.plane.w / glm::length(Vec3(c.plane)));
    // Two directions at right angles within the plane, so base plus multiples of them stays on it.
    // The cross product with the x axis would vanish for a normal along x, and none of the cases
    // has one.
    const Vec3 t1 = glm::normalize(glm::cross(n, Vec3(1.f, 0.f, 0.f))), t2 = glm::cross(n, t1);
    for (float a : {-0.5f, 0.f, 0.7f, 3.f, 8.f})
      for (float b : {-0.3f, 0.4f}) {
        const Vec4 clip = p * Vec4(base + t1 * a + t2 * b, 1.f);
        // Clip w is the distance in front of the camera, so points level with it or behind it have
        // no usable depth and are skipped. In the first case t1 is (0, 0, -1), so a = -0.5 and a =
        // 0 drop out, and a = 0.7 is the first one tested.
        if (clip.w <= 0.f) continue;
        // In GL's normalized depth, -1 is the near plane, so geometry behind the mirror plane is
        // clipped away.
        EXPECT_NEAR(clip.z / clip.w, -1.f, 1e-3f);
      }
    // Only the third row changes.
    for (int col = 0; col < 4; ++col) {
      // glm indexes by column and then row. Rows 0, 1 and 3 give screen x, y and the divisor, so
      // with them untouched the image keeps its place on screen and just its depth is remapped.
      EXPECT_EQ(p[col][0], before[col][0]);
      EXPECT_EQ(p[col][1], before[col][1]);
      EXPECT_EQ(p[col][3], before[col][3]);
    }
  }
  EXPECT_EQ(PlanarRealtimeReflectio::sgn(2.f), 1.f);
  EXPECT_EQ(PlanarRealtimeReflectio::sgn(-0.1f), -1.f);
  EXPECT_EQ(PlanarRealtimeReflectio::sgn(0.f), 0.f);
}

// Draws one surface with several layer masks, then compares the mirror camera's view matrix with
// the source camera's view of a reflected point.
TEST(PlanarReflection, ReflectionCameraLooksFromTheMirroredPointAndNeverSeesLayerFour) {
  Runtime rt;  // the quality is a stored preference of this run
  HighQuality hq;
  Surface s = MakeSurface();
  s.go->transform()->setPosition(Vec3(0.f, 1.f, 0.f));
  Camera* cam = MakeCamera("Main", Vec3(0.f, 4.f, -6.f));
  struct Case {
    // Bit 4 is cleared whatever the mask asks for: 17, which is bits 4 and 0, becomes 1, and bit 4
    // alone becomes 0. The mask 0b1010 lacks that bit and passes unchanged.
    int mask, expected;
  } cases[] = {{~0, ~0 & ~(1 << 4)}, {(1 << 4) | 1, 1}, {1 << 4, 0}, {0b1010, 0b1010}};
  for (const Case& c : cases) {
    s.mirror->m_ReflectLayers = c.mask;
    DrawFor(s, cam);
    Camera* refl = s.mirror->ReflectionCameraFor(cam);
    ASSERT_NE(refl, nullptr);
    EXPECT_EQ(refl->cullingMask, c.expected) << c.mask;
    EXPECT_EQ(refl->targetTexture, s.mirror->reflectionTexture());
    EXPECT_FALSE(refl->enabled());
  }
  Camera* refl = s.mirror->ReflectionCameraFor(cam);
  // The view is the source's through the mirror: a point above the plane is seen where
  // its image below the plane would be.
  const Vec4 plane(0.f, 1.f, 0.f, -1.f - s.mirror->m_clipPlaneOffset);
  // The surface sits at y = 1 and the offset of 0.07 lifts the mirror plane to 1.07. This point at
  // y = 2 is 0.93 above it, so its image is at y = 0.14.
  const Vec3 p(0.5f, 2.f, 1.f);
  const Vec4 viaRefl = refl->worldToCameraMatrix() * Vec4(p, 1.f);
  const Vec4 viaImage = cam->worldToCameraMatrix() * Vec4(Reflect(plane, p), 1.f);
  EXPECT_NEAR(glm::distance(viaRefl, viaImage), 0.f, 1e-4f);
  // The camera was put back where it started after drawing.
  EXPECT_NEAR(glm::distance(refl->transform()->position(), cam->transform()->position()), 0.f, 1e-4f);
  // The id in the name tells apart the cameras of different surfaces. Searching at position 0 pins
  // the start of the name and leaves what follows "for" unchecked.
  EXPECT_EQ(refl->gameObject()->name.rfind("Surface Refl Camera id" + std::to_string(s.mirror->instanceId()) + " for ", 0), 0u);
  EXPECT_TRUE(refl->gameObject()->dontSave);
  // Per-pixel lights come back after the mirror view.
  EXPECT_EQ(RenderSettings::pixelLightCount(), 4);
}

TEST(PlanarReflection, ClipOffsetFromTheMeshFlags) {
  Runtime rt;  // the quality is a stored preference of this run
  HighQuality hq;
  Camera* cam = MakeCamera("Main", Vec3(0.f, 5.f, -5.f));
  // A plane mesh whose first vertex is 5 units from the origin in each of x and z.
  const Vec3 first = PrimitiveMesh::Builtin("Plane")->positions[0];
  // The corner is the square root of 50 from the origin, about 7.071. The additive case thus
  // expects about 7.141 and the inverted one about -7.001. With both flags set the additive one
  // wins; the two do not cancel out.
  const float distance = glm::length(first);
  struct Case {
    const char* name;
    bool additive, inverted;
    float expected;
  } cases[] = {
      {"neither", false, false, 0.07f},
      {"additive", true, false, distance + 0.07f},
      {"inverted", false, true, 0.07f - distance},
      {"both: additive only", true, true, distance + 0.07f},
  };
  for (const Case& c : cases) {
    // A new surface for each case, so the flags and the stored offset of the one before can't
    // carry over.
    Surface s = MakeSurface();
    s.mirror->m_BaseClipOffsetFromMesh = c.additive;
    s.mirror->m_BaseClipOffsetFromMeshInverted = c.inverted;
    DrawFor(s, cam);
    EXPECT_NEAR(s.mirror->finalClipPlaneOffset(), c.expected, 1e-5f) << c.name;
  }
}

TEST(PlanarReflection, NormalFromMeshAndItsFallback) {
  Runtime rt;  // the quality is a stored preference of this run
  HighQuality hq;
  Camera* cam = MakeCamera("Main", Vec3(0.f, 5.f, -5.f));
  {
    // Tipped 90 degrees about Z: the mesh's up normal now points along -X.
    Surface s = MakeSurface();
    s.mirror->m_NormalsFromMesh = true;
    s.go->transform()->setRotation(EulerToQuat(Vec3(0.f, 0.f, 90.f)));
    // The scale is there to show that it doesn't stretch the normal, whose length is checked to be
    // 1 below.
    s.go->transform()->setLocalScale(Vec3(3.f));
    DrawFor(s, cam);
    const Vec3 want = glm::normalize(s.go->transform()->TransformDirection(Vec3(0.f, 1.f, 0.f)));
    EXPECT_NEAR(glm::distance(s.mirror->calculatedNormal(), want), 0.f, 1e-5f);
    EXPECT_NEAR(glm::length(s.mirror->calculatedNormal()), 1.f, 1e-5f);
  }
  {
    // No mesh filter: the object's up is used, the stored normal stays as it was.
    Surface s = MakeSurface("Reflective", false);
    s.mirror->m_NormalsFromMesh = true;
    // The tilt keeps the object's up apart from the world's up, so falling back to the wrong one
    // would move the image and fail the comparison.
    s.go->transform()->setRotation(EulerToQuat(Vec3(30.f, 0.f, 0.f)));
    DrawFor(s, cam);
    EXPECT_EQ(s.mirror->calculatedNormal(), Vec3(0.f));
    Camera* refl = s.mirror->ReflectionCameraFor(cam);
    ASSERT_NE(refl, nullptr);
    const Vec3 up = s.go->transform()->up();
    // The object is at the origin, so the plane's constant is the clip offset alone, with no term
    // for the position.
    const Vec4 plane(up, -s.mirror->m_clipPlaneOffset);
    const Vec3 p(1.f, 2.f, 0.f);
    EXPECT_NEAR(glm::distance(refl->worldToCameraMatrix() * Vec4(p, 1.f), cam->worldToCameraMatrix() * Vec4(Reflect(plane, p), 1.f)), 0.f,
                1e-4f);
  }
}

TEST(PlanarReflection, ResolutionChangeReplacesTheTexture) {
  Runtime rt;  // the quality is a stored preference of this run
  HighQuality hq;
  Surface s = MakeSurface();
  Camera* cam = MakeCamera("Main", Vec3(0.f, 5.f, -5.f));
  s.mirror->m_TextureResolution = 256;
  DrawFor(s, cam);
  auto first = s.mirror->reflectionTexture();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->width(), 256);
  EXPECT_EQ(first->height(), 256);
  EXPECT_EQ(first->depth(), 16);
  EXPECT_TRUE(first->isPowerOfTwo);
  EXPECT_EQ(first->name, "__SurfaceReflection" + std::to_string(s.mirror->instanceId()));
  // Nothing changed since the last draw, so the texture must be the same one; a new one is made
  // when the size differs.
  DrawFor(s, cam);
  EXPECT_EQ(s.mirror->reflectionTexture(), first) << "kept from one render to the next";
  s.mirror->m_TextureResolution = 128;
  DrawFor(s, cam);
  EXPECT_NE(s.mirror->reflectionTexture(), first);
  EXPECT_EQ(s.mirror->reflectionTexture()->width(), 128);
  // The material has to be given the replacement as well, or the floor would go on sampling the
  // texture that was dropped.
  EXPECT_EQ(s.renderer->sharedMaterial()->GetTexture("_ReflectionTex"), s.mirror->reflectionTexture());
  // The quality setting caps the size: the scene's 1024 is drawn at the high size.
  s.mirror->m_TextureResolution = 1024;
  DrawFor(s, cam);
  EXPECT_EQ(s.mirror->reflectionTexture()->width(), ReflectionQuality::kHighSize);
}

// Mirror cameras are kept per source camera, while the texture is shared by all of them. It
// therefore holds the view drawn last, and each source camera needs its mirror view redrawn before
// it draws the surface.
TEST(PlanarReflection, TwoCamerasGetTwoReflectionCameras) {
  Runtime rt;  // the quality is a stored preference of this run
  HighQuality hq;
  Surface s = MakeSurface();
  Camera* a = MakeCamera("A", Vec3(0.f, 5.f, -5.f));
  Camera* b = MakeCamera("B", Vec3(3.f, 2.f, -4.f));
  DrawFor(s, a);
  DrawFor(s, b);
  // Coming back to the first camera must find the mirror camera it already has, so the count stays
  // at 2.
  DrawFor(s, a);
  EXPECT_EQ(s.mirror->reflectionCameraCount(), 2);
  ASSERT_NE(s.mirror->ReflectionCameraFor(a), nullptr);
  ASSERT_NE(s.mirror->ReflectionCameraFor(b), nullptr);
  EXPECT_NE(s.mirror->ReflectionCameraFor(a), s.mirror->ReflectionCameraFor(b));
  EXPECT_EQ(s.mirror->ReflectionCameraFor(a)->targetTexture, s.mirror->ReflectionCameraFor(b)->targetTexture);
  EXPECT_EQ(CountObjectsNamed(rt, "Surface Refl Camera"), 2);
  // Each copies its own source's view.
  b->fieldOfView = 35.f;
  // Settings are copied when the hook runs for that source. Only B is drawn again here, so its
  // mirror camera takes the 35 degrees while A's keeps 60.
  DrawFor(s, b);
  EXPECT_EQ(s.mirror->ReflectionCameraFor(b)->fieldOfView, 35.f);
  EXPECT_EQ(s.mirror->ReflectionCameraFor(a)->fieldOfView, 60.f);
}

TEST(PlanarReflection, MaterialsGetTheTextureOnlyIfTheyDeclareItButAllGetTheMatrix) {
  Runtime rt;  // the quality is a stored preference of this run
  HighQuality hq;
  Surface s = MakeSurface();
  auto reflective = s.renderer->sharedMaterial();
  auto plain = std::make_shared<Material>("Standard");
  // Both materials sit on one renderer, so a single draw has to treat them differently: the first
  // takes the texture, the second has no entry for it at all, yet both receive the same matrix.
  s.renderer->setSharedMaterials({reflective, plain});
  Camera* cam = MakeCamera("Main", Vec3(0.f, 5.f, -5.f));
  s.go->transform()->setPosition(Vec3(1.f, 0.5f, 2.f));
  // A different scale on each axis, so a matrix that mishandled scale would miss the expected
  // screen point.
  s.go->transform()->setLocalScale(Vec3(2.f, 1.f, 4.f));
  DrawFor(s, cam);
  EXPECT_EQ(reflective->GetTexture("_ReflectionTex"), s.mirror->reflectionTexture());
  EXPECT_EQ(plain->GetTexture("_ReflectionTex"), nullptr);
  EXPECT_FALSE(plain->properties().FindTexture("_ReflectionTex"));
  ASSERT_TRUE(plain->properties().FindMatrix("_ProjMatrix"));
  EXPECT_EQ(plain->GetMatrix("_ProjMatrix"), reflective->GetMatrix("_ProjMatrix"));
  // The matrix takes an unscaled object-space point to the camera's screen in 0..1.
  const Vec3 world(1.5f, 0.5f, 3.f);
  // The world point is (0.5, 0, 1) away from the object. Dividing by the scale (2, 1, 4) gives
  // (0.25, 0, 0.25) in object space, and multiplying by it again on the next line gives (0.5, 0,
  // 1). The matrix thus expects scale already applied to the point and adds only the rest of the
  // object's placement and the camera's projection.
  const Vec3 objectUnscaled = glm::inverse(s.go->transform()->localToWorldMatrix()) * Vec4(world, 1.f);
  const Vec4 t = plain->GetMatrix("_ProjMatrix") * Vec4(objectUnscaled * s.go->transform()->lossyScale(), 1.f);
  const Vec3 vp = cam->WorldToViewportPoint(world);
  EXPECT_NEAR(t.x / t.w, vp.x, 1e-4f);
  EXPECT_NEAR(t.y / t.w, vp.y, 1e-4f);
}

TEST(PlanarReflection, DisableAndEnableLeaveNoCamerasBehind) {
  Runtime rt;  // the quality is a stored preference of this run
  HighQuality hq;
  Surface s = MakeSurface();
  Camera* a = MakeCamera("A", Vec3(0.f, 5.f, -5.f));
  Camera* b = MakeCamera("B", Vec3(3.f, 2.f, -4.f));
  DrawFor(s, a);
  DrawFor(s, b);
  ASSERT_EQ(CountObjectsNamed(rt, "Surface Refl Camera"), 2);
  auto texture = s.mirror->reflectionTexture();
  // Disabling clears the cameras and the texture at once, with no frame run in between.
  s.mirror->setEnabled(false);
  EXPECT_EQ(CountObjectsNamed(rt, "Surface Refl Camera"), 0);
  EXPECT_EQ(s.mirror->reflectionCameraCount(), 0);
  EXPECT_FALSE(s.mirror->reflectionTexture());
  s.mirror->setEnabled(true);
  // Enabling alone makes nothing; cameras and texture wait for the next draw. That draw is for A
  // alone, so one mirror camera comes back, not two.
  EXPECT_EQ(CountObjectsNamed(rt, "Surface Refl Camera"), 0);
  DrawFor(s, a);
  EXPECT_EQ(CountObjectsNamed(rt, "Surface Refl Camera"), 1);
  EXPECT_TRUE(s.mirror->reflectionTexture());
  EXPECT_NE(s.mirror->reflectionTexture(), texture);
}

// Takes away one requirement at a time and expects no mirror camera: the quality setting, the
// enabled renderer, its materials, then the current camera.
TEST(PlanarReflection, NothingIsMadeWithoutRendererCameraOrQuality) {
  Runtime rt;
  Camera* cam = MakeCamera("Main", Vec3(0.f, 5.f, -5.f));
  {
    // Low quality: no mirror view at all.
    ReflectionQuality::setLevel(ReflectionQuality::Low);
    Surface s = MakeSurface();
    DrawFor(s, cam);
    EXPECT_EQ(s.mirror->reflectionCameraCount(), 0);
    EXPECT_FALSE(s.mirror->reflectionTexture());
    // Clears the low setting before the high one is stored below, so the remaining cases fail for
    // their own reason and not because of quality.
    PlayerPrefs::DeleteKey(ReflectionQuality::kKey);
  }
  HighQuality hq;
  {
    Surface s = MakeSurface();
    s.renderer->setEnabled(false);
    Camera::setCurrent(cam);
    // Calls the hook directly instead of through the renderer, so the mirror's own check of the
    // disabled renderer is what gets tested.
    s.mirror->OnWillRenderObject();
    Camera::setCurrent(nullptr);
    EXPECT_EQ(s.mirror->reflectionCameraCount(), 0);
    s.renderer->setEnabled(true);
    // The renderer is enabled again first, which leaves the empty material list as the one thing
    // missing.
    s.renderer->setSharedMaterials({});
    DrawFor(s, cam);
    EXPECT_EQ(s.mirror->reflectionCameraCount(), 0);
    s.renderer->setSharedMaterial(std::make_shared<Material>("Reflective"));
    s.mirror->OnWillRenderObject();  // no camera rendering
    EXPECT_EQ(s.mirror->reflectionCameraCount(), 0);
    // With everything in place the same surface does get its camera, which shows that the zeros
    // above came from the missing piece and not from a setup that could never work.
    DrawFor(s, cam);
    EXPECT_EQ(s.mirror->reflectionCameraCount(), 1);
  }
}

TEST(PlanarReflection, BothNamesLoadFromSceneFields) {
  // Scenes may use either spelling of the type, so both must be registered and offer the same
  // fields by name. Renaming a member would break the loading of saved scenes.
  for (const char* type : {"PlanarRealtimeReflectio", "PlanarRealtimeReflection"}) {
    const TypeInfo* t = TypeRegistry::Find(type);
    ASSERT_NE(t, nullptr) << type;
    for (const char* f : {"m_DisablePixelLights", "m_TextureResolution", "m_clipPlaneOffset", "m_NormalsFromMesh", "m_BaseClipOffsetFromMesh",
                          "m_BaseClipOffsetFromMeshInverted", "m_ReflectLayers"})
      EXPECT_NE(t->FindField(f), nullptr) << type << "." << f;
  }
  // Built outside a Runtime and without an object, which is enough for reading default values.
  PlanarRealtimeReflectio defaults;
  EXPECT_TRUE(defaults.m_DisablePixelLights);
  EXPECT_EQ(defaults.m_TextureResolution, 1024);
  EXPECT_FLOAT_EQ(defaults.m_clipPlaneOffset, 0.07f);
  // The default mask has all bits set, layer 4 included; that layer is removed when the mirror
  // camera is set up, not here.
  EXPECT_EQ(defaults.m_ReflectLayers, ~0);
}

TEST(PlanarReflection, CameraModesCopyTheViewAndTheSky) {
  Runtime rt;
  Camera* src = MakeCamera("Src", Vec3(0.f, 5.f, -5.f));
  src->fieldOfView = 42.f;
  src->nearClipPlane = 0.5f;
  src->farClipPlane = 321.f;
  src->orthographicSize = 7.f;
  src->backgroundColor = Color(0.1f, 0.2f, 0.3f, 1.f);
  src->setAspect(2.f);
  auto* destGo = GameObject::Create("Dest");
  auto* dest = destGo->AddComponent<Camera>();
  auto* destSky = destGo->AddComponent<Skybox>();
  struct Case {
    const char* name;
    CameraClearFlags flags;
    bool srcSky;
    bool expectEnabled;
  } cases[] = {{"sky with a material", CameraClearFlags::Skybox, true, true},
               {"sky without one", CameraClearFlags::Skybox, false, false},
               {"solid colour leaves the sky as it was", CameraClearFlags::SolidColor, true, false}};
  auto mat = std::make_shared<Material>("Standard");
  for (const Case& c : cases) {
    src->clearFlags = c.flags;
    // The source keeps one Skybox through all the cases. The first adds it, the second takes away
    // its material, and the third gives the material back. "Sky without one" therefore means a
    // Skybox component with no material.
    auto* sky = src->gameObject()->GetComponent<Skybox>();
    if (c.srcSky && !sky) sky = src->gameObject()->AddComponent<Skybox>();
    if (sky) sky->material = c.srcSky ? mat : nullptr;
    PlanarRealtimeReflectio::UpdateCameraModes(src, dest);
    EXPECT_EQ(dest->clearFlags, c.flags) << c.name;
    EXPECT_EQ(dest->backgroundColor, src->backgroundColor) << c.name;
    EXPECT_EQ(destSky->enabled(), c.expectEnabled) << c.name;
    if (c.expectEnabled) {
      EXPECT_EQ(destSky->material, mat) << c.name;
    }
    EXPECT_EQ(dest->fieldOfView, 42.f);
    EXPECT_EQ(dest->nearClipPlane, 0.5f);
    EXPECT_EQ(dest->farClipPlane, 321.f);
    EXPECT_EQ(dest->orthographicSize, 7.f);
    EXPECT_EQ(dest->aspect(), 2.f);
    // Put back to disabled so that the next case can't pass on a leftover. The solid colour case
    // depends on it: the sky must stay off although the source has a material again.
    destSky->setEnabled(false);
  }
  PlanarRealtimeReflectio::UpdateCameraModes(src, nullptr);  // nothing to copy to
}
