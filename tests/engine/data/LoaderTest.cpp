// Scene, template and resource files: what a load builds, round trips, templates placed
// with overrides, references, scene-wired events, loads refused at run time.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "TestTypes.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/data/JsonFile.h"
#include "engine/data/Resources.h"
#include "engine/data/TreeWriter.h"
#include "tests/support/ScratchDir.h"

using namespace engine;
using datatest::ControlMode;
using datatest::FastMover;
using datatest::LevelSettings;
using datatest::Mover;

namespace {

// The root holding the scenes, templates, resources and build list that these tests load by bare
// name.
const std::string kAssets = std::string(TILTRUN_FIXTURES) + "/data/assets";

// GoogleTest constructs a new fixture for each test, so each one gets its own Runtime, while the
// Resources root is static and has to be set again in SetUp.
struct Loaded : ::testing::Test {
  Runtime rt;
  void SetUp() override {
    Resources::SetRoot(kAssets);
    Resources::InstallSceneResolver(rt);
  }
  // The ASSERT returns from this helper only. After a failed load the calling test goes on with
  // whatever scene is active, so its first null check matters.
  void Load(const std::string& scene) {
    std::string error;
    ASSERT_TRUE(rt.LoadNow(scene, &error)) << error;
  }
  // Gives null both when no object has that path and when the object there has no Mover.
  Mover* MoverAt(const std::string& path) {
    GameObject* g = Find(path);
    return g ? g->GetComponent<Mover>() : nullptr;
  }
};

TEST_F(Loaded, SceneFileBuildsObjectsWithTheirSettings) {
  Load("Basic");
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Basic");
  // A scene loaded this way has index -1, even though the fixture's build list names "Basic"
  // first.
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), -1);
  GameObject* level = Find("Level");
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->tag, "Finish");
  EXPECT_EQ(level->layer(), 3);
  EXPECT_EQ(level->transform()->localPosition(), Vec3(1, 2, 3));
  EXPECT_NEAR(level->transform()->localEulerAngles().y, 90.f, 1e-3);
  EXPECT_EQ(level->transform()->localScale(), Vec3(2));
  Mover* m = level->GetComponent<Mover>();
  ASSERT_NE(m, nullptr);
  EXPECT_FLOAT_EQ(m->speed, 3.5f);
  EXPECT_EQ(m->count, 4);
  EXPECT_EQ(m->label, "level");
  EXPECT_EQ(m->mode, ControlMode::Tilt);
  EXPECT_EQ(m->modes, (std::vector<ControlMode>{ControlMode::Keyboard, ControlMode::Analogic}));
  EXPECT_EQ(m->path.size(), 2u);
  // The green channel is 128 of 255, about 0.50196, and the tolerance absorbs float rounding.
  EXPECT_NEAR(m->tint.g, 128 / 255.f, 1e-6);
  // References by path, to an object and to a component on it.
  GameObject* door = Find("Level/Door");
  ASSERT_NE(door, nullptr);
  // Both references are compared by address, so a copy of the door with equal values would not
  // pass.
  EXPECT_EQ(m->buddy.get(), door);
  EXPECT_EQ(m->other.get(), door->GetComponent<Mover>());
  EXPECT_FALSE(door->GetComponent<Mover>()->enabled());
  // A derived type with base fields, on an inactive child.
  GameObject* inactive = level->transform()->Find("Inactive")->gameObject();
  EXPECT_FALSE(inactive->activeSelf());
  auto* fast = inactive->GetComponent<FastMover>();
  ASSERT_NE(fast, nullptr);
  EXPECT_FLOAT_EQ(fast->boost, 3.f);
  EXPECT_FLOAT_EQ(fast->speed, 1.f);
  // Awake ran once the whole tree existed: references were already set.
  EXPECT_TRUE(m->awakeSawBuddy);
  EXPECT_TRUE(m->awakeSawOther);
}

TEST_F(Loaded, ResourcesLoadOnceAndOutliveSceneLoads) {
  Load("Basic");
  // This pointer is kept across the scene loads below, which is valid only because the resource
  // does not belong to the scene that refers to it.
  LevelSettings* one = MoverAt("Level")->settings;
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one->name, "Level1");
  EXPECT_FLOAT_EQ(one->bonusTime, 45.f);
  ASSERT_NE(one->next, nullptr);
  EXPECT_EQ(one->next->title, "two");
  // Level1 leads to the asset titled "two" and that one leads back. A loader that read each
  // reference afresh would never finish this cycle.
  EXPECT_EQ(one->next->next, one);  // resources may refer to each other
  one->bonusTime = 99;              // state in memory survives scene loads
  Load("Second");
  Load("Basic");
  // Going through "Second" replaces the scene, so "Basic" is really built again. The same address,
  // the 99 written above and a load count of 1 each rule out a second read of the file, which
  // would have brought back 45.
  EXPECT_EQ(MoverAt("Level")->settings, one);
  EXPECT_FLOAT_EQ(one->bonusTime, 99.f);
  EXPECT_EQ(one->loads, 1);
  EXPECT_EQ(Resources::LoadAsset<LevelSettings>("Level1"), one);
  LogCapture log;
  EXPECT_EQ(Resources::LoadAsset<LevelSettings>("Nothing"), nullptr);
  EXPECT_TRUE(log.Contains("no resource \"Nothing\"", LogLevel::Error));
  // Exists answers for templates such as "Crate" as well as for assets such as "Level1".
  EXPECT_TRUE(Resources::Exists("Crate"));
  EXPECT_TRUE(Resources::Exists("Level1"));
  EXPECT_FALSE(Resources::Exists("Nothing"));
}

TEST_F(Loaded, TemplatePlacedTwiceGivesIndependentCopiesWithTheirOwnOverrides) {
  Load("Basic");
  GameObject* a = Find("CrateA");
  GameObject* b = Find("CrateB");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->transform()->localPosition(), Vec3(10, 0, 0));
  EXPECT_EQ(b->transform()->localPosition(), Vec3(20, 0, 0));
  EXPECT_FLOAT_EQ(a->GetComponent<Mover>()->speed, 11.f);
  EXPECT_FLOAT_EQ(b->GetComponent<Mover>()->speed, 22.f);
  // CrateA does not override the label, so the template's own value shows through, while CrateB
  // replaces it with "b".
  EXPECT_EQ(a->GetComponent<Mover>()->label, "crate");
  EXPECT_EQ(b->GetComponent<Mover>()->label, "b");
  // The child override touched only the first copy.
  EXPECT_FALSE(Find("CrateA/Lid")->activeSelf());
  EXPECT_TRUE(Find("CrateB/Lid")->activeInHierarchy());
  // References inside the template point into each copy, not the template or the other copy.
  EXPECT_EQ(a->GetComponent<Mover>()->buddy.get(), Find("CrateA/Lid"));
  EXPECT_EQ(b->GetComponent<Mover>()->other.get(), Find("CrateB/Lid")->GetComponent<Mover>());
  // Changing one copy leaves the other alone.
  a->GetComponent<Mover>()->speed = 1;
  EXPECT_FLOAT_EQ(b->GetComponent<Mover>()->speed, 22.f);
  // A nested template, overridden two levels down.
  GameObject* deep = Find("Stack/Crate/Lid");
  ASSERT_NE(deep, nullptr);
  EXPECT_EQ(deep->GetComponent<Mover>()->label, "deep");
  EXPECT_EQ(Find("Stack/Crate")->transform()->localPosition(), Vec3(0, 5, 0));
}

TEST_F(Loaded, TemplatesStayDormantAndInstantiateUsesTheSamePath) {
  Load("Basic");
  GameObject* t = Resources::LoadTemplate("Crate");
  ASSERT_NE(t, nullptr);
  // The template is a real object tree held in the runtime's dormant scene, which keeps it
  // inactive in the hierarchy and out of Find.
  EXPECT_EQ(t->scene(), rt.dormantScene());
  EXPECT_FALSE(t->activeInHierarchy());
  EXPECT_EQ(Resources::LoadTemplate("Crate"), t);  // loaded once
  EXPECT_EQ(Find("Crate"), nullptr);                // never found
  // Counted before the copy is made. A crate carries one Mover on its root and one on its Lid,
  // hence the + 2 below.
  const size_t before = FindObjectsOfType<Mover>().size();
  EXPECT_EQ(MoverAt("Level")->prefab.get(), t);     // a template reference in a field
  GameObject* copy = Instantiate(t);
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->activeInHierarchy());
  EXPECT_EQ(copy->GetComponent<Mover>()->buddy.get(), copy->transform()->Find("Lid")->gameObject());
  // The copy's reference must already point at its own Lid when Awake runs; redirecting it
  // afterwards would leave this flag false.
  EXPECT_TRUE(copy->GetComponent<Mover>()->awakeSawBuddy);
  EXPECT_EQ(FindObjectsOfType<Mover>().size(), before + 2);
  // A tree kept under resources/ is a template too.
  GameObject* popup = Resources::Instantiate("Popup");
  ASSERT_NE(popup, nullptr);
  EXPECT_NE(popup->transform()->Find("Panel"), nullptr);
  // Scene loads leave templates alone.
  Load("Second");
  EXPECT_EQ(Resources::LoadTemplate("Crate"), t);
  // The same address alone would not prove that the template is intact, so its component is looked
  // up as well.
  EXPECT_NE(Resources::LoadTemplate("Crate")->GetComponent<Mover>(), nullptr);
}

TEST_F(Loaded, RoundTripKeepsEveryValue) {
  Load("Basic");
  const Value first = TreeWriter::WriteScene(SceneManager::GetActiveScene());
  // Write what was loaded to a scene file of its own and load that.
  const std::string dir = testsupport::ScratchDir("roundtrip");
  std::filesystem::create_directories(dir + "/scenes");
  // The written scene names templates and resources instead of containing them, so the new root
  // needs both folders. Links provide them without copying.
  std::filesystem::create_directory_symlink(kAssets + "/templates", dir + "/templates");
  std::filesystem::create_directory_symlink(kAssets + "/resources", dir + "/resources");
  {
    std::ofstream out(dir + "/scenes/Again.json");
    out << first.dump(2);
  }
  Resources::SetRoot(dir);
  Load("Again");
  // The second write describes objects built from the first one's output, so a value that is
  // written in a form the loader reads differently makes the two trees differ.
  const Value second = TreeWriter::WriteScene(SceneManager::GetActiveScene());
  EXPECT_EQ(first, second) << first.dump(1) << "\n----\n" << second.dump(1);
  const Value& level = second["objects"][0];
  // Equality alone would miss a field that the writer drops both times, so the written forms are
  // checked directly: an enum by name, an object as "$ref" with its path, a resource as its bare
  // name and a template as "$template".
  EXPECT_EQ(level["components"][0]["fields"]["mode"], "Tilt");
  EXPECT_EQ(level["components"][0]["fields"]["buddy"], (Value{{"$ref", "Level/Door"}}));
  EXPECT_EQ(level["components"][0]["fields"]["settings"], "Level1");
  EXPECT_EQ(level["components"][0]["fields"]["prefab"], (Value{{"$template", "Crate"}}));
  EXPECT_EQ(level["components"][0]["fields"]["onArrive"].size(), 3u);
  // The root is static and would otherwise keep pointing at the scratch folder after this test.
  Resources::SetRoot(kAssets);
}

TEST_F(Loaded, SceneWiredEventCallsItsListenersInOrder) {
  Load("Basic");
  Mover* m = MoverAt("Level");
  GameObject* door = Find("Level/Door");
  Mover* doorMover = door->GetComponent<Mover>();
  std::vector<std::string> order;
  // The listener records what it sees at the moment it runs. After the wired listeners that is
  // "code:5:1"; had it run before them, it would be "code:0:0".
  m->onArrive.AddListener([&] { order.push_back("code:" + std::to_string(doorMover->total) + ":" + std::to_string(doorMover->pings)); });
  m->onArrive.Invoke();
  EXPECT_FALSE(door->activeSelf());
  EXPECT_EQ(doorMover->total, 5);
  EXPECT_EQ(doorMover->pings, 1);
  EXPECT_EQ(order, std::vector<std::string>{"code:5:1"});  // wired listeners first
  // A destroyed target is skipped with a warning; the others still run.
  DestroyImmediate(door);
  LogCapture log;
  m->onArrive.Invoke();
  EXPECT_TRUE(log.Contains("destroyed object", LogLevel::Warning));
  EXPECT_EQ(order.size(), 2u);
}

TEST_F(Loaded, GameObjectCommandsLoadScenesAndDestroy) {
  Load("Basic");
  // A command is looked up by name on the registered type and invoked with a target object and one
  // Value as its argument.
  const CommandInfo* load = TypeRegistry::Find("GameObject")->FindCommand("LoadScene");
  ASSERT_NE(load, nullptr);
  load->invoke(*Find("Level"), "Second");
  // The result is checked only after a frame has run. "Marker" belongs to "Second", so the Destroy
  // below also depends on this load having happened.
  rt.Frame(0.016);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second");
  TypeRegistry::Find("GameObject")->FindCommand("Destroy")->invoke(*Find("Marker"), Value());
  rt.Frame(0.016);
  EXPECT_EQ(Find("Marker"), nullptr);
}

TEST_F(Loaded, ABadSceneAtRunTimeIsRefusedAndPlayGoesOn) {
  Load("Second");
  LogCapture log;
  EXPECT_FALSE(SceneManager::LoadScene("Broken"));
  // The refusal is known from the return value; running a frame as well shows that no scene change
  // follows later.
  rt.Frame(0.016);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second");
  EXPECT_NE(Find("Marker"), nullptr);
  // Exactly one line is logged for the bad field, and it must be there before the next line
  // indexes it.
  ASSERT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_EQ(log.entries[0].message, kAssets + "/scenes/Broken.json: object \"Marker\", field \"Mover.speed\": expected a number, got \"fast\"");
  // Nothing of the refused file is left anywhere.
  EXPECT_EQ(rt.RootTransforms(rt.dormantScene()).size(), 0u);
  // The asynchronous load reports its refusal through the operation's failed flag, read here after
  // a frame, and the active scene stays as it was.
  auto op = SceneManager::LoadSceneAsync("Broken");
  rt.Frame(0.016);
  EXPECT_TRUE(op->failed);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second");
  EXPECT_FALSE(SceneManager::LoadScene("Missing"));
  EXPECT_TRUE(log.Contains("there is no file " + kAssets + "/scenes/Missing.json"));
}

TEST_F(Loaded, BuildListFileIsRead) {
  std::vector<std::string> list;
  std::string error;
  // This overload takes no folder and reads the list under the root set in SetUp.
  ASSERT_TRUE(Resources::ReadBuildList(list, error)) << error;
  EXPECT_EQ(list, (std::vector<std::string>{"Basic", "Second"}));
}

}  // namespace
