// Visuals authored in scene files: meshes, materials, lights, cameras and the scene look,
// read through the data layer the way a level designer's files are.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeInfo.h"
#include "engine/data/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MaterialCodec.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneLook.h"
#include "engine/render/Screenshot.h"
#include "tests/support/ScratchDir.h"

using namespace engine;

namespace {

// A scratch assets folder of its own per test (ctest runs tests side by side), with a
// 2 x 2 texture "checker".
struct RenderFields : ::testing::Test {
  std::string dir = testsupport::ScratchDir("renderfields");
  // A member, so it exists before SetUp runs and outlives TearDown; the objects the tests load and
  // create need it.
  Runtime rt;
  void SetUp() override {
    // Files left by an earlier run would still be found by name, so the folder starts empty.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir + "/templates");
    std::filesystem::create_directories(dir + "/scenes");
    std::filesystem::create_directories(dir + "/textures");
    std::string error;
    // Four RGBA bytes per pixel: white, black, then black, white.
    const std::vector<uint8_t> pixels = {255, 255, 255, 255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 255};
    ASSERT_TRUE(Screenshot::WritePng(dir + "/textures/checker.png", 2, 2, pixels, error)) << error;
    // The resource root is shared by the whole process, so each test has to point it at its own
    // folder before loading.
    Resources::SetRoot(dir);
    // Render settings are global too. They are reset here and again in TearDown, so a look applied
    // by one test cannot reach the next.
    RenderSettings::Reset();
  }
  void TearDown() override { RenderSettings::Reset(); }
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before a loader opens the file.
  void Write(const std::string& name, const std::string& text) const { std::ofstream(dir + "/templates/" + name + ".json") << text; }
  // Writes the template and loads it back. A failed load is recorded with its message but does not
  // stop the test, since a fatal assertion cannot be used in a function that returns a value;
  // callers assert on the pointer before using it.
  GameObject* Load(const std::string& name, const std::string& text) {
    Write(name, text);
    std::string error;
    GameObject* go = Resources::LoadTemplate(name, &error);
    EXPECT_NE(go, nullptr) << error;
    return go;
  }
  // The opposite of Load: the template has to be refused, and the loader's message is returned for
  // comparison.
  std::string LoadError(const std::string& name, const std::string& text) {
    Write(name, text);
    std::string error;
    EXPECT_EQ(Resources::LoadTemplate(name, &error), nullptr) << name << " loaded";
    return error;
  }
};

// Reads a field as a file would hold it, through the type's registered fields. An unknown name
// records a failure and gives an empty Value instead of dereferencing null.
Value WriteField(const Object& o, const std::string& field) {
  const FieldInfo* f = TypeRegistry::OfObject(o)->FindField(field);
  EXPECT_NE(f, nullptr) << field;
  return f ? f->write(o) : Value();
}

TEST_F(RenderFields, EveryVisualSettingReadsFromAFile) {
  // The values differ from the defaults listed in FieldsWriteTheirDefaults (spot, not Directional;
  // 40, not 60; mask 5, not -1), so a field that was skipped while reading shows up as a mismatch.
  GameObject* go = Load("Lamp", R"({
    "components": [
      {"type": "MeshFilter", "fields": {"meshName": "Ramp"}},
      {"type": "MeshRenderer", "fields": {"castShadows": false, "receiveShadows": false,
        "material": {"shader": "Transparent", "name": "Glass", "color": "#7ff6ff80", "glossiness": 0.9,
                     "emission": [2.5, 0.5, 0], "texture": "checker", "tiling": [4, 2], "offset": [0.5, 0.25],
                     "renderQueue": 3100, "floats": {"_Reflectivity": 0.3}, "colors": {"_Tint": [0.1, 0.2, 0.3]}}}},
      {"type": "Light", "fields": {"type": "spot", "color": [1, 0.5, 0.25], "intensity": 2.5, "shadows": "Hard",
                                   "shadowStrength": 0.4, "range": 12, "spotAngle": 45}},
      {"type": "Camera", "fields": {"fieldOfView": 40, "nearClipPlane": 0.1, "farClipPlane": 300, "orthographic": true,
                                    "orthographicSize": 8, "clearFlags": "SolidColor", "backgroundColor": "#102030",
                                    "cullingMask": 5, "depth": -1}}
    ]})");
  ASSERT_NE(go, nullptr);
  auto* filter = go->GetComponent<MeshFilter>();
  EXPECT_EQ(filter->meshName, "Ramp");
  // The file gives only a name; reading it has to find the built-in mesh as well.
  EXPECT_NE(filter->sharedMesh(), nullptr);

  auto* r = go->GetComponent<MeshRenderer>();
  EXPECT_FALSE(r->castShadows);
  EXPECT_FALSE(r->receiveShadows);
  // The single "material" key fills the same list as "materials", with one entry.
  ASSERT_EQ(r->sharedMaterials().size(), 1u);
  auto m = r->sharedMaterial();
  EXPECT_EQ(m->shader()->name, "Transparent");
  EXPECT_EQ(m->name, "Glass");
  // The last two digits of #7ff6ff80 are alpha: 0x80 = 128, so 128 / 255, about 0.502.
  EXPECT_NEAR(m->color().a, 128.f / 255.f, 1e-6f);
  EXPECT_FLOAT_EQ(m->GetFloat("_Glossiness"), 0.9f);
  // Emission may exceed 1 and is not clamped. With three numbers given, alpha becomes 1.
  EXPECT_EQ(m->GetColor("_EmissionColor"), Color(2.5f, 0.5f, 0.f, 1.f));
  ASSERT_NE(m->mainTexture(), nullptr);
  // A width of 2 shows that this is the checker image written by SetUp.
  EXPECT_EQ(m->mainTexture()->width(), 2);
  EXPECT_EQ(m->mainTextureScale(), Vec2(4.f, 2.f));
  EXPECT_EQ(m->mainTextureOffset(), Vec2(0.5f, 0.25f));
  EXPECT_EQ(m->renderQueue, 3100);
  // Names under "floats" and "colors" are kept exactly as written, underscore included, and read
  // back by that name.
  EXPECT_FLOAT_EQ(m->GetFloat("_Reflectivity"), 0.3f);
  EXPECT_EQ(m->GetColor("_Tint"), Color(0.1f, 0.2f, 0.3f, 1.f));

  auto* l = go->GetComponent<Light>();
  // The file says "spot" in lower case, so the enum name is matched without regard to case.
  EXPECT_EQ(l->type, LightType::Spot);
  EXPECT_EQ(l->color, Color(1.f, 0.5f, 0.25f, 1.f));
  EXPECT_FLOAT_EQ(l->intensity, 2.5f);
  EXPECT_EQ(l->shadows, LightShadows::Hard);
  EXPECT_FLOAT_EQ(l->shadowStrength, 0.4f);
  EXPECT_FLOAT_EQ(l->range, 12.f);
  EXPECT_FLOAT_EQ(l->spotAngle, 45.f);

  auto* c = go->GetComponent<Camera>();
  EXPECT_FLOAT_EQ(c->fieldOfView, 40.f);
  EXPECT_FLOAT_EQ(c->nearClipPlane, 0.1f);
  EXPECT_FLOAT_EQ(c->farClipPlane, 300.f);
  EXPECT_TRUE(c->orthographic);
  EXPECT_FLOAT_EQ(c->orthographicSize, 8.f);
  EXPECT_EQ(c->clearFlags, CameraClearFlags::SolidColor);
  EXPECT_NEAR(c->backgroundColor.g, 32.f / 255.f, 1e-6f);
  EXPECT_EQ(c->cullingMask, 5);
  EXPECT_FLOAT_EQ(c->depth, -1.f);
}

TEST_F(RenderFields, MaterialDefaultsAndShaderQueues) {
  // A material without a renderQueue takes its shader's: 2000 for Standard and Unlit, 3000 for
  // Transparent. An explicit queue wins, as 1900 does for Reflective. An empty object is still a
  // material, a white Standard one.
  struct Case {
    const char* material;
    const char* shader;
    int queue;
    Color color;
  } cases[] = {
      {"{}", "Standard", 2000, Color(1.f)},
      {R"({"color": "#ff0000"})", "Standard", 2000, Color(1, 0, 0, 1)},
      {R"({"shader": "Unlit"})", "Unlit", 2000, Color(1.f)},
      {R"({"shader": "Transparent"})", "Transparent", 3000, Color(1.f)},
      {R"({"shader": "Reflective", "renderQueue": 1900})", "Reflective", 1900, Color(1.f)},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.material);
    // Each case gets its own file, M0, M1 and so on, with the material's JSON spliced in between
    // two fixed pieces.
    GameObject* go = Load("M" + std::to_string(n++), std::string(R"({"components": [{"type": "MeshRenderer", "fields": {"material": )") + c.material + "}}]}");
    ASSERT_NE(go, nullptr);
    auto m = go->GetComponent<MeshRenderer>()->sharedMaterial();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->shader()->name, c.shader);
    EXPECT_EQ(m->renderQueue, c.queue);
    EXPECT_EQ(m->color(), c.color);
  }
}

TEST_F(RenderFields, MistakesAreRefusedNamingTheFileObjectAndField) {
  struct Case {
    const char* what;
    const char* components;
    const char* error;  // after "<dir>/templates/BadN.json"; @ stands for <dir>
  } cases[] = {
      {"unknown material key", R"([{"type": "MeshRenderer", "fields": {"material": {"colour": "#ff0000"}}}])",
       R"(: object "Bad", field "MeshRenderer.material": material.colour: unknown key (material keys: shader, name, color, glossiness, emission, texture, tiling, offset, renderQueue, floats, colors, textures))"},
      {"unknown shader", R"([{"type": "MeshRenderer", "fields": {"material": {"shader": "Metal"}}}])",
       R"(: object "Bad", field "MeshRenderer.material": material.shader: unknown shader "Metal" (shaders: Standard, Unlit, Transparent, Reflective))"},
      {"bad colour", R"([{"type": "MeshRenderer", "fields": {"material": {"color": "red"}}}])",
       R"x(: object "Bad", field "MeshRenderer.material": material.color: expected a colour [r, g, b(, a)] or "#rrggbb(aa)", got "red")x"},
      {"missing texture", R"([{"type": "MeshRenderer", "fields": {"material": {"texture": "nope"}}}])",
       R"(: object "Bad", field "MeshRenderer.material": material.texture: texture 'nope': @/textures/nope.png: cannot read the image)"},
      {"bad float map", R"([{"type": "MeshRenderer", "fields": {"material": {"floats": {"_Glow": "a lot"}}}}])",
       R"(: object "Bad", field "MeshRenderer.material": material.floats: _Glow: expected a number, got "a lot")"},
      {"material not an object", R"([{"type": "MeshRenderer", "fields": {"material": "Red"}}])",
       R"(: object "Bad", field "MeshRenderer.material": expected a material object)"},
      {"bad entry of a list", R"([{"type": "MeshRenderer", "fields": {"materials": [{}, {"glossiness": true}]}}])",
       R"(: object "Bad", field "MeshRenderer.materials[1]": material.glossiness: expected a number, got true)"},
      {"unknown mesh", R"([{"type": "MeshFilter", "fields": {"meshName": "Cone"}}])",
       R"(: object "Bad", field "MeshFilter.meshName": no built-in mesh named 'Cone' (built-in meshes: Cube, Sphere, Cylinder, Capsule, Plane, Quad, Wedge, Ramp))"},
      {"unknown light type", R"([{"type": "Light", "fields": {"type": "Area"}}])", R"(: object "Bad", field "Light.type": )"},
      {"unknown clear flag", R"([{"type": "Camera", "fields": {"clearFlags": "Sky"}}])", R"(: object "Bad", field "Camera.clearFlags": )"},
      {"unknown fog mode", R"([{"type": "SceneLook", "fields": {"fogMode": "Thick"}}])", R"(: object "Bad", field "SceneLook.fogMode": )"},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = "Bad" + std::to_string(n++);
    // Builds the full expected message. For the fourth case the name is Bad3, so the path ends in
    // /templates/Bad3.json and the object is called "Bad3", as a template's root takes its file's
    // name.
    std::string want = dir + "/templates/" + name + ".json" + c.error;
    // The search includes the quotes, so it leaves the path alone and ends once replaced: "Bad3"
    // in quotes no longer contains "Bad" in quotes.
    for (size_t at; (at = want.find("\"Bad\"")) != std::string::npos;) want.replace(at, 5, "\"" + name + "\"");
    // Works only while the scratch path holds no '@' of its own; otherwise the loop would keep
    // finding the one it just put in.
    for (size_t at; (at = want.find('@')) != std::string::npos;) want.replace(at, 1, dir);
    const std::string error = LoadError(name, std::string(R"({"components": )") + c.components + "}");
    // Only the start of the message is compared. The enum cases stop after the field's name, which
    // leaves the wording that follows free to change.
    EXPECT_EQ(error.substr(0, want.size()), want) << error;
  }
}

TEST_F(RenderFields, PlacementOverridesOneMaterialValueAndKeepsTheRest) {
  // Loaded first because Row refers to it by name, so its file has to exist by then.
  ASSERT_NE(Load("Lamp", R"({"components": [{"type": "MeshRenderer", "fields": {
      "material": {"shader": "Unlit", "color": "#ff0000", "glossiness": 0.8}}}]})"),
            nullptr);
  // The first placement overrides a key deep inside the material; the second overrides nothing and
  // serves as the control.
  GameObject* row = Load("Row", R"({"children": [
      {"template": "Lamp", "name": "Blue", "overrides": {"components": {"MeshRenderer": {"fields": {"material": {"color": "#0000ff"}}}}}},
      {"template": "Lamp", "name": "Plain"}]})");
  ASSERT_NE(row, nullptr);
  auto blue = row->transform()->Find("Blue")->gameObject()->GetComponent<MeshRenderer>()->sharedMaterial();
  auto plain = row->transform()->Find("Plain")->gameObject()->GetComponent<MeshRenderer>()->sharedMaterial();
  EXPECT_EQ(blue->color(), Color(0, 0, 1, 1));
  // Shader and glossiness are not named in the override, so they must come from Lamp: the material
  // is merged key by key, not replaced.
  EXPECT_EQ(blue->shader()->name, "Unlit");
  EXPECT_FLOAT_EQ(blue->GetFloat("_Glossiness"), 0.8f);
  // The template's own material is untouched.
  EXPECT_EQ(plain->color(), Color(1, 0, 0, 1));
  EXPECT_EQ(Resources::LoadTemplate("Lamp")->GetComponent<MeshRenderer>()->sharedMaterial()->color(), Color(1, 0, 0, 1));
}

TEST_F(RenderFields, WrittenRenderersReadBackTheSame) {
  int n = 0;
  // Three shapes of the same data: one material with many keys, a list of two, and an empty list.
  for (const char* materials :
       {R"("material": {"shader": "Reflective", "color": [0.2, 0.4, 0.6, 1], "emission": [1, 1, 0, 1], "texture": "checker",
                        "tiling": [3, 3], "floats": {"_Reflectivity": 0.5}, "colors": {"_Tint": [1, 0, 1, 1]}, "renderQueue": 2100})",
        R"("materials": [{"color": "#00ff00"}, {"shader": "Transparent", "glossiness": 0.1}])", R"("materials": [])"}) {
    SCOPED_TRACE(materials);
    GameObject* go = Load("R" + std::to_string(n++), std::string(R"({"components": [{"type": "MeshRenderer", "fields": {"castShadows": false, )") +
                                   materials + "}}]}");
    ASSERT_NE(go, nullptr);
    auto* first = go->GetComponent<MeshRenderer>();
    // The copy starts as a fresh renderer, so whatever matches at the end was carried over by the
    // fields.
    auto* copy = GameObject::Create("Copy")->AddComponent<MeshRenderer>();
    const TypeInfo* t = TypeRegistry::Of<MeshRenderer>();
    // Written fields go back in name order, as a file's keys are read.
    Value fields = Value::object();
    for (const FieldInfo* f : t->AllFields()) fields[f->name] = f->write(*first);
    // "material" sorts before "materials", so the full list is read last and has the final say.
    // Reading the single material last could not stand for a list of two or none.
    for (auto it = fields.begin(); it != fields.end(); ++it) t->FindField(it.key())->read(*copy, *it, nullptr);
    // For the empty list this has to be 0: neither a default material nor one left over from
    // "material" may remain.
    EXPECT_EQ(copy->sharedMaterials().size(), first->sharedMaterials().size());
    // Materials are compared through what they write, since the two renderers need not share the
    // same material objects.
    for (const FieldInfo* f : t->AllFields()) EXPECT_EQ(f->write(*copy), f->write(*first)) << f->name;
  }
}

TEST_F(RenderFields, FieldsWriteTheirDefaults) {
  auto* go = GameObject::Create("Defaults");
  const auto* light = go->AddComponent<Light>();
  const auto* camera = go->AddComponent<Camera>();
  const auto* filter = go->AddComponent<MeshFilter>();
  // Each row is an object, a field and the value a file would show. Enum fields write their names,
  // such as "Directional", not numbers, so reordering an enum does not change saved files.
  struct Want {
    const Object* o;
    const char* field;
    Value value;
  } wants[] = {{light, "type", "Directional"}, {light, "shadows", "Soft"},        {light, "intensity", 1},
               {camera, "fieldOfView", 60},    {camera, "clearFlags", "Skybox"},  {camera, "cullingMask", -1},
               {filter, "meshName", ""}};
  for (const auto& w : wants) EXPECT_EQ(WriteField(*w.o, w.field), w.value) << w.field;
}

// ---------------------------------------------------------------- scene look

struct LookValues {
  bool fog;
  Color fogColor;
  FogMode mode;
  float density, start, end;
  Color ambient, top, horizon, ground;
  bool operator==(const LookValues&) const = default;
  static LookValues Current() {
    // The values are matched to the members by position. Swapping two of the same type, such as
    // the sky colours, would still compile, so keep this list in the order of the declarations.
    return {RenderSettings::fog(),          RenderSettings::fogColor(),       RenderSettings::fogMode(),
            RenderSettings::fogDensity(),   RenderSettings::fogStartDistance(), RenderSettings::fogEndDistance(),
            RenderSettings::ambientLight(), RenderSettings::skyTopColor(),    RenderSettings::skyHorizonColor(),
            RenderSettings::skyGroundColor()};
  }
};

TEST_F(RenderFields, SceneLookAppliesWhenItsSegmentOpens) {
  // Black differs from the level's red, so a template that applied its look merely by being loaded
  // would be noticed.
  RenderSettings::setFogColor(Color(0.f, 0.f, 0.f, 1.f));
  GameObject* level = Load("Level", R"({
    "components": [{"type": "SceneLook", "fields": {"fogColor": "#ff0000", "fogStart": 5, "fogEnd": 50,
                                                    "ambientLight": [0.2, 0.2, 0.2], "skyTopColor": "#000080"}}],
    "children": [
      {"name": "Cave", "active": false,
       "components": [{"type": "SceneLook", "fields": {"fog": true, "fogMode": "ExponentialSquared", "fogDensity": 0.05,
                                                       "fogColor": "#202020", "skyHorizonColor": "#404040"}}]}]})");
  ASSERT_NE(level, nullptr);
  // The template itself is dormant: it changes nothing.
  EXPECT_EQ(RenderSettings::fogColor(), Color(0.f, 0.f, 0.f, 1.f));

  // The instance is live, so the root's look applies at once. Cave is inactive and must stay
  // silent: the mode below is Linear, not its ExponentialSquared.
  GameObject* live = Instantiate(level);
  EXPECT_EQ(RenderSettings::fogColor(), Color(1, 0, 0, 1));
  EXPECT_EQ(RenderSettings::fogMode(), FogMode::Linear);
  EXPECT_FLOAT_EQ(RenderSettings::fogStartDistance(), 5.f);
  EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance(), 50.f);
  EXPECT_EQ(RenderSettings::ambientLight(), Color(0.2f, 0.2f, 0.2f, 1.f));
  EXPECT_NEAR(RenderSettings::skyTopColor().b, 128.f / 255.f, 1e-6f);

  // Activating the object is enough to apply its look over the level's; nothing else is called.
  live->transform()->Find("Cave")->gameObject()->SetActive(true);
  EXPECT_EQ(RenderSettings::fogMode(), FogMode::ExponentialSquared);
  EXPECT_FLOAT_EQ(RenderSettings::fogDensity(), 0.05f);
  // 0x20 = 32 in #202020, and 0x40 = 64 in #404040 for the horizon below.
  EXPECT_NEAR(RenderSettings::fogColor().r, 32.f / 255.f, 1e-6f);
  EXPECT_NEAR(RenderSettings::skyHorizonColor().r, 64.f / 255.f, 1e-6f);

  // Back outside: the level's look again, from a scene event calling Apply.
  auto* outside = live->GetComponent<SceneLook>();
  // The command is looked up by name and invoked with an empty Value, the way data refers to it,
  // rather than by calling the method directly.
  TypeRegistry::Of<SceneLook>()->FindCommand("Apply")->invoke(*outside, Value());
  EXPECT_EQ(RenderSettings::fogColor(), Color(1, 0, 0, 1));
  // The level's file never mentions fogMode, yet Apply turns Cave's mode back to Linear. It writes
  // the look's defaults as well as the fields a file sets.
  EXPECT_EQ(RenderSettings::fogMode(), FogMode::Linear);
}

TEST_F(RenderFields, DefaultSceneLookIsTheRenderersDefaultLook) {
  // SetUp has just reset the settings, so this snapshot holds the renderer's own defaults.
  const LookValues defaults = LookValues::Current();
  // Fog and ground colour are disturbed first; otherwise a SceneLook that did nothing would pass.
  RenderSettings::setFog(false);
  RenderSettings::setSkyGroundColor(Color(1.f));
  // No fields are set, so the defaults declared in SceneLook have to agree with those of
  // RenderSettings. Change one side and the other must follow.
  GameObject::Create("Look")->AddComponent<SceneLook>();
  EXPECT_TRUE(LookValues::Current() == defaults);
}

// The visuals of every template the game ships read with the fields registered here
// (templates may still wait on other components' fields: those faults are not ours).
TEST(GameTemplates, EveryAssetTemplatesVisualsRead) {
  Runtime rt;
  const std::string assets = std::string(TILTRUN_SOURCE_DIR) + "/assets";
  // This test has no fixture, so it sets the root itself, to the game's real assets instead of a
  // scratch folder.
  Resources::SetRoot(assets);
  // Only the folder itself is walked, not its subfolders.
  for (const auto& e : std::filesystem::directory_iterator(assets + "/templates")) {
    if (e.path().extension() != ".json") continue;
    std::string error;
    // Templates are loaded by file name without the extension. One that loads has no faults to
    // look at.
    if (Resources::LoadTemplate(e.path().stem().string(), &error)) continue;
    // The opening quote and the dot match how a refusal names a field, as in field "Light.type".
    // The quote keeps a longer type name that merely ends in Light from matching.
    for (const char* type : {"\"MeshFilter.", "\"MeshRenderer.", "\"Light.", "\"Camera.", "\"SceneLook."})
      EXPECT_EQ(error.find(type), std::string::npos) << error;
  }
}

}  // namespace
