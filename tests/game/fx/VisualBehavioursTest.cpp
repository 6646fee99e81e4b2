// The small shader-driving behaviours, through the real frame loop and the real
// physics (corfog), checked against their stated numbers.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/data/Resources.h"
#include "engine/render/MaterialCodec.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "game/fx/BumpLightMap.h"
#include "game/fx/ColorCycle.h"
#include "game/fx/UVScrolling.h"
#include "game/fx/corfog.h"

using namespace engine;
using game::ColorCycle;
using game::UVScrolling;

namespace {

// The three channels differ, so a swapped or dropped channel shows up in the comparisons.
const Color kStart{0.2f, 0.4f, 0.6f, 1.f};

// The material goes in as the shared one. Tests then read material() for the renderer's own copy
// and compare it with the shared original. A Runtime must be alive before the call.
MeshRenderer* Painted(const char* name, std::shared_ptr<Material> shared) {
  auto* go = GameObject::Create(name);
  go->AddComponent<MeshFilter>()->meshName = "Cube";
  auto* r = go->AddComponent<MeshRenderer>();
  r->setSharedMaterial(std::move(shared));
  return r;
}

// Measures all four channels at once, so a wrong alpha also counts as a difference.
float Dist(const Color& a, const Color& b) { return glm::distance(a, b); }

}  // namespace

TEST(ColorCycle, MovesFromColourToRandomColourAtCycleSpeed) {
  struct Case {
    const char* name;
    float speed, frame;
    int frames;
    float expectedT;  // share of the way from the start colour to the first random one
  } cases[] = {
      {"half way after half the time", 1.f, 0.1f, 5, 0.5f},
      {"twice as fast", 2.f, 0.05f, 5, 0.5f},
      {"a quarter", 0.5f, 0.1f, 5, 0.25f},
      {"speed 0 keeps the colour", 0.f, 0.1f, 30, 0.f},
  };
  for (const Case& c : cases) {
    Runtime rt;
    Random::InitState(7);
    auto shared = Material::Lit(kStart);
    MeshRenderer* r = Painted("Deco", shared);
    auto* cc = r->gameObject()->AddComponent<ColorCycle>();
    cc->cycleSpeed = c.speed;
    // The first frame's Start draws the target colour: r, g, b in that order.
    Random::InitState(11);
    // Declarators in one declaration are evaluated from left to right, so the draws come in the
    // order r, g, b. As arguments of a single constructor call their order would not be fixed.
    const float er = Random::value(), eg = Random::value(), eb = Random::value();
    // The same seed again, so that the component's own three draws in the first frame repeat the
    // numbers just taken.
    Random::InitState(11);
    for (int i = 0; i < c.frames; ++i) rt.Frame(c.frame);
    const Color target(er, eg, eb, 1.f);
    EXPECT_NEAR(Dist(cc->newColor(), target), 0.f, 1e-6f) << c.name;
    // The share is speed * frame * frames, with the first frame counted: 2 * 0.05 * 5 = 0.5, and
    // 0.5 * 0.1 * 5 = 0.25.
    EXPECT_NEAR(Dist(r->material()->color(), glm::mix(kStart, target, c.expectedT)), 0.f, 1e-4f) << c.name;
    // Only this renderer's own copy changes.
    EXPECT_EQ(shared->color(), kStart) << c.name;
  }
}

// The speed is one over the frame time (10 for 0.1 s, 4 for 0.25 s), so the timer reaches 1 in
// every frame. Each frame then begins a new transition from the colour shown before any blend is
// seen, and the start colour stays.
TEST(ColorCycle, AWholeTransitionEachFrameNeverChangesTheColour) {
  for (float frame : {0.1f, 0.25f}) {
    Runtime rt;
    MeshRenderer* r = Painted("Deco", Material::Lit(kStart));
    auto* cc = r->gameObject()->AddComponent<ColorCycle>();
    cc->cycleSpeed = 1.f / frame;
    for (int i = 0; i < 20; ++i) {
      rt.Frame(frame);
      EXPECT_NEAR(Dist(r->material()->color(), kStart), 0.f, 1e-6f) << "frame " << i;
      // Compared exactly: a restart puts the timer at 0 and carries no remainder into the next
      // transition.
      EXPECT_EQ(cc->timer(), 0.f);
    }
  }
}

TEST(ColorCycle, ANewTransitionStartsFromTheColourShown) {
  Runtime rt;
  MeshRenderer* r = Painted("Deco", Material::Lit(kStart));
  auto* cc = r->gameObject()->AddComponent<ColorCycle>();
  for (int i = 0; i < 9; ++i) rt.Frame(0.1f);  // timer 0.9 after the first frame's 0.1
  // Copied before the next frame, which is the one that replaces both ends of the transition.
  const Color shown = r->material()->color();
  rt.Frame(0.1f);  // reaches 1: starts over from what was on screen
  EXPECT_NEAR(Dist(cc->currentColor(), shown), 0.f, 1e-6f);
  // The frame that restarts shows no step towards the new target, so there is no jump on screen.
  EXPECT_NEAR(Dist(r->material()->color(), shown), 0.f, 1e-6f);
  // Only r, g and b are random; the alpha of a drawn colour is 1.
  EXPECT_EQ(cc->newColor().a, 1.f);
}

TEST(UVScrolling, OffsetGrowsByRateTimesTime) {
  struct Case {
    const char* name;
    Vec2 rate;
    float frame;
    int frames;
    Vec2 expected;
  } cases[] = {
      {"default: one width a second along U", Vec2(1.f, 0.f), 0.02f, 50, Vec2(1.f, 0.f)},
      {"not wrapped", Vec2(1.f, 0.f), 0.1f, 25, Vec2(2.5f, 0.f)},
      {"both axes", Vec2(-0.5f, 0.25f), 0.05f, 40, Vec2(-1.f, 0.5f)},
  };
  for (const Case& c : cases) {
    Runtime rt;
    auto shared = Material::Lit(kStart);
    MeshRenderer* a = Painted("A", shared);
    MeshRenderer* b = Painted("B", shared);
    auto* uv = a->gameObject()->AddComponent<UVScrolling>();
    // The rate is left alone when the case uses (1, 0), so those rows also check the component's
    // own default.
    if (c.rate != Vec2(1.f, 0.f)) uv->uvAnimationRate = c.rate;
    for (int i = 0; i < c.frames; ++i) rt.Frame(c.frame);
    // Rate times total time: 40 frames of 0.05 s make 2 s, so (-0.5, 0.25) gives (-1, 0.5). In the
    // "not wrapped" row 2.5 s gives 2.5 and not 0.5.
    EXPECT_NEAR(glm::distance(uv->uvOffset(), c.expected), 0.f, 1e-4f) << c.name;
    EXPECT_NEAR(glm::distance(a->material()->GetTextureOffset("_MainTex"), c.expected), 0.f, 1e-4f) << c.name;
    // Objects sharing the material scroll on their own.
    EXPECT_EQ(shared->GetTextureOffset("_MainTex"), Vec2(0.f)) << c.name;
    // Read through sharedMaterial, because material() would give b a copy of its own and the check
    // would no longer look at the common one.
    EXPECT_EQ(b->sharedMaterial()->GetTextureOffset("_MainTex"), Vec2(0.f)) << c.name;
  }
}

TEST(UVScrolling, NamedTextureOfTheChosenMaterialAndADisabledRendererStillCounts) {
  Runtime rt;
  MeshRenderer* r = Painted("Belt", Material::Lit(kStart));
  // Replaces the single material from Painted with two, so that index 1 exists and index 0 can
  // show that it is left untouched.
  r->setSharedMaterials({Material::Lit(kStart), Material::Lit(kStart)});
  auto* uv = r->gameObject()->AddComponent<UVScrolling>();
  uv->materialIndex = 1;
  uv->textureName = "_DetailTex";
  for (int i = 0; i < 10; ++i) rt.Frame(0.1f);
  EXPECT_NEAR(r->materials()[1]->GetTextureOffset("_DetailTex").x, 1.f, 1e-4f);
  EXPECT_EQ(r->materials()[0]->GetTextureOffset("_DetailTex"), Vec2(0.f));
  EXPECT_EQ(r->materials()[1]->GetTextureOffset("_MainTex"), Vec2(0.f));
  // While the renderer is off the offset keeps growing but is not written to the material. Ten
  // more frames take uvOffset from 1 to 2 while the material stays at 1. The first frame after
  // switching on writes the whole sum, 2.1, so the texture jumps to where it would have been.
  r->setEnabled(false);
  for (int i = 0; i < 10; ++i) rt.Frame(0.1f);
  EXPECT_NEAR(uv->uvOffset().x, 2.f, 1e-4f);
  EXPECT_NEAR(r->materials()[1]->GetTextureOffset("_DetailTex").x, 1.f, 1e-4f) << "left as it was while off";
  r->setEnabled(true);
  rt.Frame(0.1f);
  EXPECT_NEAR(r->materials()[1]->GetTextureOffset("_DetailTex").x, 2.1f, 1e-4f);
}

TEST(corfog, AnyColliderEnteringSetsTheFogColourWhichStays) {
  Runtime rt;
  // A known grey to start from, so that reaching the pastel colour can only come from the volume.
  RenderSettings::setFogColor(Color(0.5f, 0.5f, 0.5f, 1.f));
  auto* vol = GameObject::Create("FogBank");
  auto* box = vol->AddComponent<BoxCollider>();
  box->size = Vec3(4.f);
  box->isTrigger = true;
  const Color pastel(0.9f, 0.6f, 0.8f, 1.f);
  vol->AddComponent<game::corfog>()->themePack_Pastel = pastel;
  // Not the player: a crate sliding through.
  auto* crate = GameObject::Create("Crate");
  crate->transform()->setPosition(Vec3(0.f, 0.f, -5.f));
  crate->AddComponent<SphereCollider>()->radius = 0.5f;
  auto* rb = crate->AddComponent<Rigidbody>();
  rb->useGravity = false;
  rb->setVelocity(Vec3(0.f, 0.f, 5.f));
  // The crate touches the box when its centre reaches z -2.5. That is 2.5 units at 5 a second, or
  // 25 frames, so a limit of 30 leaves a little room. The loop ends as soon as the colour changes.
  for (int i = 0; i < 30 && RenderSettings::fogColor() != pastel; ++i) rt.Frame(0.02f);
  EXPECT_EQ(RenderSettings::fogColor(), pastel);
  // Another 2 s carry the crate about 10 units, well past z 2.5 where it leaves the box. The
  // colour is then checked again to show that leaving does not restore the grey.
  for (int i = 0; i < 100; ++i) rt.Frame(0.02f);  // through and out again
  EXPECT_GT(crate->transform()->position().z, 3.f);
  EXPECT_EQ(RenderSettings::fogColor(), pastel);
  // The fog colour is static state, so it is put back for the tests that run after this one.
  RenderSettings::Reset();
}

TEST(BumpLightMap, PublishesTheGlobalValuesEveryFrame) {
  Runtime rt;
  auto* go = GameObject::Create("BakedLight");
  go->transform()->setRotation(LookRotation(Vec3(0.f, -1.f, 1.f)));
  auto* b = go->AddComponent<game::BumpLightMap>();
  b->lightColor = Color(1.f, 0.8f, 0.6f, 1.f);
  b->specularBake = Texture2D::White();
  rt.Frame(0.02f);
  const Vec3 f = go->transform()->forward();
  const Vec4* dir = Shader::Globals().FindVector("_LightmapDir");
  // FindVector gives a pointer that is null for an unknown name, so the test stops here and does
  // not read through it.
  ASSERT_NE(dir, nullptr);
  // The published direction is the reverse of the light's forward, with w set to 1. A forward of
  // about (0, -0.71, 0.71) becomes (0, 0.71, -0.71, 1).
  EXPECT_NEAR(glm::distance(*dir, Vec4(-f, 1.f)), 0.f, 1e-6f);
  EXPECT_EQ(*Shader::Globals().FindVector("_LightmapColor"), b->lightColor);
  EXPECT_EQ(Shader::Globals().FindTexture("_SpecCube")->texture, b->specularBake);
  // Turning the object after the first frame shows that the values are sent again each frame and
  // not just at start. A forward of (1, 0, 0) has to come out as (-1, 0, 0, 1).
  go->transform()->setRotation(LookRotation(Vec3(1.f, 0.f, 0.f)));
  rt.Frame(0.02f);
  EXPECT_NEAR(glm::distance(*Shader::Globals().FindVector("_LightmapDir"), Vec4(-1.f, 0.f, 0.f, 1.f)), 0.f, 1e-5f);
}

TEST(BumpLightMap, TheBumpedMaterialReadsTheGlobalsAndItsNormalMapFromFiles) {
  auto bumped = Shader::Find("Bumped");
  for (const char* p : {"_BumpMap", "_LightmapDir", "_LightmapColor", "_SpecCube", "_MainTex", "_Color"})
    EXPECT_TRUE(bumped->HasProperty(p)) << p;
  EXPECT_TRUE(bumped->lit);
  // The shipped texture by name through a material's "textures" key, and back.
  std::shared_ptr<Material> m;
  FieldCodec<std::shared_ptr<Material>>::Read(
      Value::parse(R"({"shader": "Bumped", "tiling": [4, 2], "textures": {"_BumpMap": "tiles_normal"}})"), m, nullptr);
  ASSERT_TRUE(m);
  ASSERT_TRUE(m->GetTexture("_BumpMap"));
  // The width shows that the named texture was really loaded; a check for a pointer alone would
  // accept any texture.
  EXPECT_EQ(m->GetTexture("_BumpMap")->width(), 128);
  // Writing gives back the name that was read, so a material survives a round trip through the
  // data.
  EXPECT_EQ(FieldCodec<std::shared_ptr<Material>>::Write(m)["textures"]["_BumpMap"], "tiles_normal");
  // A texture name with no file behind it is an error for the reader to throw, not a material with
  // an empty slot.
  EXPECT_THROW(FieldCodec<std::shared_ptr<Material>>::Read(Value::parse(R"({"textures": {"_BumpMap": "no_such_file"}})"), m, nullptr),
               FieldError);
}
