// Materials, renderers' material instances, fog, gizmos and screen requests.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Platform.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Gizmos.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"

using namespace engine;

namespace {

// Values go in by property name and come back both by name and through the mainTexture() and
// mainTextureOffset() shortcuts, which read the "_MainTex" entry.
TEST(Material, PropertiesByNameWithTextureOffsetAndScale) {
  Material m("Standard");
  EXPECT_EQ(m.color(), Color(1.f));
  m.SetColor("_Tint", Color(0.1f, 0.2f, 0.3f, 1.f));
  m.SetFloat("_Glossiness", 0.8f);
  m.SetMatrix("_ProjMatrix", glm::translate(Mat4(1.f), Vec3(1, 2, 3)));
  auto tex = std::make_shared<Texture2D>(4, 4);
  m.SetTexture("_MainTex", tex);
  m.SetTextureOffset("_MainTex", {0.5f, 0.f});
  m.SetTextureScale("_MainTex", {2.f, 3.f});
  EXPECT_EQ(m.GetColor("_Tint"), Color(0.1f, 0.2f, 0.3f, 1.f));
  EXPECT_FLOAT_EQ(m.GetFloat("_Glossiness"), 0.8f);
  // glm matrices are indexed by column, so [3] is the translation: (1, 2, 3) with w = 1.
  EXPECT_EQ(m.GetMatrix("_ProjMatrix")[3], Vec4(1, 2, 3, 1));
  EXPECT_EQ(m.mainTexture(), tex);
  EXPECT_EQ(m.mainTextureOffset(), Vec2(0.5f, 0.f));
  EXPECT_EQ(m.GetTextureScale("_MainTex"), Vec2(2.f, 3.f));
  // Unset values read as neutral defaults.
  EXPECT_EQ(m.GetTextureScale("_Other"), Vec2(1.f));
  EXPECT_EQ(m.GetTexture("_Other"), nullptr);
}

// A property counts as present for either of two reasons: the shader declares it, or a value was
// set on this material under that name.
TEST(Material, HasPropertyFollowsTheShaderDeclarationsAndSetValues) {
  Material reflective("Reflective"), standard("Standard");
  EXPECT_TRUE(reflective.HasProperty("_ReflectionTex"));
  EXPECT_FALSE(standard.HasProperty("_ReflectionTex"));
  standard.SetFloat("_Custom", 1.f);
  EXPECT_TRUE(standard.HasProperty("_Custom"));
  // The capture has to exist before the next material is built, because the unknown shader name is
  // reported during construction.
  LogCapture log;
  Material unknown("NoSuchShader");
  // An unknown name falls back to the Standard shader rather than to null, so shader() can still
  // be dereferenced here.
  EXPECT_EQ(unknown.shader()->name, "Standard");
  ASSERT_FALSE(log.entries.empty());
  EXPECT_NE(log.entries[0].message.find("NoSuchShader"), std::string::npos);
  EXPECT_GE(Material("Transparent").renderQueue, 2500);
}

// material() makes a private copy on its first call and keeps it, while sharedMaterial() hands out
// the current material without copying.
TEST(MeshRenderer, MaterialGivesThisRendererItsOwnCopy) {
  Runtime rt;
  auto shared = Material::Lit(Color(1, 0, 0, 1));
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  auto* ra = a->AddComponent<MeshRenderer>();
  auto* rb = b->AddComponent<MeshRenderer>();
  ra->setSharedMaterial(shared);
  rb->setSharedMaterial(shared);
  auto own = ra->material();
  EXPECT_NE(own, shared);
  EXPECT_EQ(ra->material(), own);  // made once
  own->setColor(Color(0, 1, 0, 1));
  EXPECT_EQ(shared->color(), Color(1, 0, 0, 1));
  // Read through sharedMaterial() on purpose: material() would give this renderer a copy of its
  // own and the comparison would fail.
  EXPECT_EQ(rb->sharedMaterial(), shared);
  // A copy of the object shares the instance until it asks for its own.
  GameObject* c = Instantiate(a);
  auto* rc = c->GetComponent<MeshRenderer>();
  // This check has to come before the next one, since calling material() replaces the instance
  // that the two objects still share.
  EXPECT_EQ(rc->sharedMaterial(), own);
  EXPECT_NE(rc->material(), own);
}

TEST(MeshRenderer, EnabledListAndWorldBounds) {
  Runtime rt;
  GameObject* g = GameObject::Create("Box");
  g->AddComponent<MeshFilter>()->meshName = "Cube";
  auto* r = g->AddComponent<MeshRenderer>();
  g->transform()->setPosition({10, 0, 0});
  g->transform()->setLocalScale({2, 4, 2});
  Bounds b = r->bounds();
  // The bounds are in world space: the cube is 1 unit wide, so a y scale of 4 gives a height of 4
  // around the object's position.
  EXPECT_EQ(b.center, Vec3(10, 0, 0));
  EXPECT_NEAR(b.size().y, 4.f, 1e-5f);
  // The list is fetched again on each call, so the same lambda shows the state before and after
  // the object is deactivated.
  auto has = [&] {
    auto& l = MeshRenderer::enabledRenderers();
    return std::find(l.begin(), l.end(), r) != l.end();
  };
  EXPECT_TRUE(has());
  // The object is switched off, not the renderer itself, and that alone must take the renderer off
  // the list.
  g->SetActive(false);
  EXPECT_FALSE(has());
}

TEST(MeshFilter, UnknownBuiltinNameIsAnErrorNamingTheObject) {
  Runtime rt;
  LogCapture log;
  GameObject* g = GameObject::Create("Thing");
  auto* f = g->AddComponent<MeshFilter>();
  f->meshName = "Dodecahedron";
  EXPECT_EQ(f->sharedMesh(), nullptr);
  ASSERT_FALSE(log.entries.empty());
  EXPECT_NE(log.entries[0].message.find("Dodecahedron"), std::string::npos);
  EXPECT_NE(log.entries[0].context.find("Thing"), std::string::npos);
  // A failed lookup is not remembered: a valid name set afterwards resolves to the shared built-in
  // mesh.
  f->meshName = "Sphere";
  EXPECT_EQ(f->sharedMesh(), PrimitiveMesh::Builtin("Sphere"));
}

TEST(RenderSettings, FogFactorPerMode) {
  Runtime rt;  // the look belongs to a run
  RenderSettings::Reset();
  struct Case {
    FogMode mode;
    float distance, expect;
  };
  // The start and end distances matter to the linear mode, the density to the two exponential
  // ones, so one setup serves all the cases.
  RenderSettings::setFogStartDistance(10);
  RenderSettings::setFogEndDistance(30);
  RenderSettings::setFogDensity(0.1f);
  // A factor of 1 means no fog, 0 full fog. Linear at 20 gives (30 - 20) / (30 - 10) = 0.5,
  // clamped to 1 before the start and to 0 past the end. Exponential at 10 gives exp(-0.1 * 10),
  // and squared at 20 gives exp(-(0.1 * 20)^2) = exp(-4).
  for (const Case& c : {Case{FogMode::Linear, 5, 1.f}, Case{FogMode::Linear, 20, 0.5f}, Case{FogMode::Linear, 40, 0.f},
                        Case{FogMode::Exponential, 10, std::exp(-1.f)}, Case{FogMode::ExponentialSquared, 10, std::exp(-1.f)},
                        Case{FogMode::ExponentialSquared, 20, std::exp(-4.f)}}) {
    RenderSettings::setFogMode(c.mode);
    EXPECT_NEAR(RenderSettings::FogFactor(c.distance), c.expect, 1e-5f);
  }
  // The mode is still ExponentialSquared, which at 1000 would give practically 0, so a result of 1
  // shows that the switch overrides the mode.
  RenderSettings::setFog(false);
  EXPECT_FLOAT_EQ(RenderSettings::FogFactor(1000), 1.f);
  RenderSettings::setFogColor(Color(1, 0, 0, 1));
  EXPECT_EQ(RenderSettings::fogColor(), Color(1, 0, 0, 1));
  RenderSettings::Reset();
}

// Draws one gizmo of each recorded kind: the wire cube ends up in lines(), the sphere in meshes().
// The colour is set first because it applies to what is drawn after it.
class GizmoProbe : public Component, public GizmoDrawer {
  TILTRUN_COMPONENT(GizmoProbe)
 public:
  void OnDrawGizmos() override {
    Gizmos::setColor(Color(0, 1, 0, 1));
    Gizmos::DrawWireCube(Vec3(0), Vec3(1));
    Gizmos::DrawSphere(Vec3(0, 1, 0), 0.5f);
  }
};

TEST(Gizmos, RecordOnlyInEditorMode) {
  Runtime rt;
  GameObject::Create("G")->AddComponent<GizmoProbe>();
  Platform::setEditor(false);
  Gizmos::CollectFromScene();
  // A direct call outside the scene collection must be dropped as well while the editor flag is
  // off.
  Gizmos::DrawLine(Vec3(0), Vec3(1));
  EXPECT_TRUE(Gizmos::lines().empty());
  EXPECT_TRUE(Gizmos::meshes().empty());
  Platform::setEditor(true);
  Gizmos::CollectFromScene();
  // Each edge is stored as two endpoints, so 12 edges make 24 entries.
  EXPECT_EQ(Gizmos::lines().size(), 24u);  // 12 cube edges
  EXPECT_EQ(Gizmos::lines()[0].color, Color(0, 1, 0, 1));
  ASSERT_EQ(Gizmos::meshes().size(), 1u);
  EXPECT_EQ(Gizmos::meshes()[0].matrix[3], Vec4(0, 1, 0, 1));
  Gizmos::setMatrix(glm::translate(Mat4(1.f), Vec3(5, 0, 0)));
  Gizmos::DrawLine(Vec3(0), Vec3(1, 0, 0));
  // The matrix is applied when the line is recorded: the end point (1, 0, 0) moved by 5 along x is
  // stored as (6, 0, 0), and back() is that second endpoint.
  EXPECT_EQ(Gizmos::lines().back().position, Vec3(6, 0, 0));
  Gizmos::Clear();
  EXPECT_TRUE(Gizmos::lines().empty());
  // The editor flag is static state, so it is put back for the tests that follow.
  Platform::setEditor(false);
}

TEST(Screen, RequestsAreRememberedForTheBackend) {
  Runtime rt;  // the requests belong to a run
  // Taken before the request, since a rise in this number is what tells a reader that something
  // new was asked for.
  unsigned v = Screen::requestVersion();
  Screen::SetResolution(1024, 768, false);
  EXPECT_GT(Screen::requestVersion(), v);
  EXPECT_EQ(Screen::requestedWidth(), 1024);
  EXPECT_FALSE(Screen::fullScreen());
  Screen::setFullScreen(true);
  EXPECT_TRUE(Screen::fullScreen());
  Screen::setFullScreen(false);
  Screen::setTargetFrameRate(0);
  // Zero is stored as -1, the same value the test sets at the end to leave no frame rate target
  // behind.
  EXPECT_EQ(Screen::targetFrameRate(), -1);
  Screen::setTargetFrameRate(30);
  EXPECT_EQ(Screen::targetFrameRate(), 30);
  Screen::setTargetFrameRate(-1);
}

}  // namespace
