/*
 * Exercises three ways a component type can hand out its one instance through Instance():
 * searching the scene only, copying a template named after the type, or adopting or making an
 * object that outlives scene loads. The component types are registered during static
 * initialisation, before a test runs. Tests compare object counts around a call to see whether
 * something was made or left behind, and capture the log to check what was reported. A closing
 * table checks that a failed scene search does not hide an instance that turns up later.
 */
#include <cstdlib>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Runtime.h"
#include "engine/data/Resources.h"
#include "game/core/AssetSingleton.h"
#include "game/core/SceneMaster.h"
#include "game/core/SceneSingleton.h"
#include "game/core/Singleton.h"

using namespace engine;

namespace {

class LevelBoss : public game::SceneSingleton<LevelBoss> {
  TILTRUN_COMPONENT(LevelBoss)
};
class Overlay : public game::AssetSingleton<Overlay> {
  TILTRUN_COMPONENT(Overlay)
 public:
  // Starts at 0, so a copy that reads 7 proves the template's fields were applied.
  int label = 0;
};
// Has a template under its own name, but that template carries an Overlay instead.
class NoComponentHere : public game::AssetSingleton<NoComponentHere> {
  TILTRUN_COMPONENT(NoComponentHere)
};
// No template is written for this type, so its lookup fails at the load.
class MissingOverlay : public game::AssetSingleton<MissingOverlay> {
  TILTRUN_COMPONENT(MissingOverlay)
};
// The registered names matter: they pick the template file and appear in object names and log
// messages.
auto r1 = Register<LevelBoss>("LevelBoss", "SceneSingleton");
auto r2 = Register<Overlay>("Overlay", "AssetSingleton").Field("label", &Overlay::label);
auto r3 = Register<NoComponentHere>("NoComponentHere", "AssetSingleton");
auto r4 = Register<MissingOverlay>("MissingOverlay", "AssetSingleton");

// Each Singleton case has its own type: once destroyed, a type stays "quitting".
template <int N>
class Keeper : public game::Singleton<Keeper<N>> {
  TILTRUN_COMPONENT(Keeper)
};
// Each instantiation gets a name of its own, so Keeper<1> shows up as "KeeperMade (Singleton)" and
// not as Keeper.
auto k1 = Register<Keeper<1>>("KeeperMade", "Singleton");
auto k2 = Register<Keeper<2>>("KeeperFound", "Singleton");
auto k3 = Register<Keeper<3>>("KeeperTwice", "Singleton");
auto k4 = Register<Keeper<4>>("KeeperGone", "Singleton");

struct Singletons : ::testing::Test {
  Runtime rt;
  void SetUp() override {
    // Registering a builder makes no object yet; A-root appears when LoadNow("A") runs it.
    rt.RegisterSceneBuilder("A", [] { GameObject::Create("A-root"); });
    rt.RegisterSceneBuilder("B", [] { GameObject::Create("B-root"); });
  }
};

}  // namespace

TEST_F(Singletons, SceneSingletonFindsButNeverCreates) {
  ASSERT_TRUE(rt.LoadNow("A"));
  // Taken after the load, so A-root is already counted and an equal count later means the miss
  // made nothing.
  const int objects = rt.objectCount();
  EXPECT_EQ(LevelBoss::Instance(), nullptr);
  EXPECT_EQ(rt.objectCount(), objects);
  LevelBoss* boss = GameObject::Create("Boss")->AddComponent<LevelBoss>();
  EXPECT_EQ(LevelBoss::Instance(), boss);
  EXPECT_EQ(LevelBoss::TouchInstance(), boss);

  // After a scene change the old one is gone and the new scene's is found.
  ASSERT_TRUE(rt.LoadNow("B"));
  // The first boss went with scene A, so a pointer remembered from the earlier call must not come
  // back.
  EXPECT_EQ(LevelBoss::Instance(), nullptr);
  LevelBoss* next = GameObject::Create("Boss2")->AddComponent<LevelBoss>();
  EXPECT_EQ(LevelBoss::Instance(), next);
}

TEST_F(Singletons, SceneSingletonSkipsInactiveObjects) {
  GameObject* off = GameObject::Create("Off");
  off->AddComponent<LevelBoss>();
  // The component itself stays enabled; switching off its object is enough to hide it from the
  // search.
  off->SetActive(false);
  EXPECT_EQ(LevelBoss::Instance(), nullptr);
}

// Adds a resource folder with two templates to the runtime and scenes of the base fixture.
struct AssetSingletons : Singletons {
  // Its own folder: the tests of this suite run in parallel processes.
  std::string dir;
  void SetUp() override {
    // The override replaces the base SetUp, so the scene builders are registered only through this
    // explicit call.
    Singletons::SetUp();
    // A writable array, because mkdtemp replaces the X characters in place.
    char tmpl[] = "/tmp/tiltrun-assets-XXXXXX";
    dir = mkdtemp(tmpl);
    std::filesystem::create_directories(dir + "/templates");
    // The temporary stream closes at the end of the statement, so the file is complete before
    // Resources reads it.
    std::ofstream(dir + "/templates/Overlay.json") << R"({"components": [{"type": "Overlay", "fields": {"label": 7}}]})";
    // Loads fine but lacks the component: the copy is made, then refused. A child makes
    // sure the whole copied tree goes, not just its root.
    std::ofstream(dir + "/templates/NoComponentHere.json")
        << R"({"components": [{"type": "Overlay", "fields": {"label": 3}}], "children": [{"name": "Panel"}]})";
    Resources::SetRoot(dir);
  }
  void TearDown() override {
    Resources::SetRoot("");
    std::filesystem::remove_all(dir);
  }
};

TEST_F(AssetSingletons, MadeOnFirstUseAndAgainAfterDestruction) {
  Overlay* first = Overlay::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->label, 7);
  EXPECT_EQ(first->gameObject()->scene(), rt.activeScene());
  EXPECT_EQ(first->transform()->parent(), nullptr);
  EXPECT_TRUE(first->gameObject()->activeInHierarchy());
  EXPECT_EQ(Overlay::Instance(), first) << "the same copy while it lives";
  // Counted while the first copy lives: destroying it takes its objects away and the second copy
  // must bring back exactly as many.
  const int objects = rt.objectCount();
  // A handle can be tested after the object is destroyed, while the raw pointer first would
  // dangle.
  Handle<Overlay> old(first);
  DestroyImmediate(first->gameObject());
  EXPECT_FALSE(old);
  Overlay* second = Overlay::Instance();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->label, 7);
  EXPECT_EQ(rt.objectCount(), objects) << "one new copy in place of the destroyed one";
}

// Covers two different failures: no template to load, then a template that loads but lacks the
// wanted component.
TEST_F(AssetSingletons, MissingResourceIsLoggedAndEmpty) {
  LogCapture log;
  EXPECT_EQ(MissingOverlay::Instance(), nullptr);
  // Stops the test here if nothing was logged, since the next lines index the first entry.
  ASSERT_FALSE(log.entries.empty());
  EXPECT_EQ(log.entries[0].message, "Asset MissingOverlay não foi encontrado");
  EXPECT_EQ(log.entries[0].level, LogLevel::Error);

  log.Clear();
  // Loaded first, so the count below sees copies only (a template stays loaded).
  ASSERT_NE(Resources::LoadTemplate("NoComponentHere"), nullptr);
  const int objects = rt.objectCount();
  EXPECT_EQ(NoComponentHere::Instance(), nullptr);
  EXPECT_TRUE(log.Contains("NoComponentHere", LogLevel::Error));
  EXPECT_EQ(rt.objectCount(), objects) << "the useless copy is not left behind";
}

TEST_F(AssetSingletons, ACopyWithoutTheComponentIsRefusedAndRemovedWhole) {
  ASSERT_NE(Resources::LoadTemplate("NoComponentHere"), nullptr);
  const int objects = rt.objectCount();
  LogCapture log;
  EXPECT_EQ(NoComponentHere::Instance(), nullptr);
  // The copy was made (the template loads) and then refused: one line, naming the copy.
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_EQ(log.entries[0].level, LogLevel::Error);
  EXPECT_EQ(log.entries[0].message, "Asset NoComponentHere não tem o componente NoComponentHere");
  EXPECT_EQ(log.entries[0].context, "NoComponentHere (Clone)");
  EXPECT_EQ(rt.objectCount(), objects) << "neither the copy nor its child is left behind";
  // A count could balance out by chance, so the copy is also looked for by name and by the Overlay
  // it carried.
  EXPECT_EQ(Find("NoComponentHere (Clone)"), nullptr);
  EXPECT_EQ(FindFirstObjectOfType<Overlay>(), nullptr) << "the other component went with its copy";

  // Every later access tries afresh, and is refused the same way.
  log.Clear();
  EXPECT_EQ(NoComponentHere::Instance(), nullptr);
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_EQ(log.entries[0].message, "Asset NoComponentHere não tem o componente NoComponentHere");
  EXPECT_EQ(rt.objectCount(), objects);
}

TEST_F(Singletons, SingletonIsMadeToSurviveSceneLoads) {
  // Capturing starts before the first access, because that access is what logs the creation line.
  LogCapture log;
  auto* k = Keeper<1>::Instance();
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->gameObject()->name, "KeeperMade (Singleton)");
  EXPECT_EQ(k->gameObject()->scene(), rt.dontDestroyOnLoadScene());
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_EQ(log.entries[0].level, LogLevel::Info);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(log.entries[0].message.rfind("[Singleton] An instance of KeeperMade", 0), 0u) << log.entries[0].message;
  EXPECT_NE(log.entries[0].message.find("'KeeperMade (Singleton)'"), std::string::npos);
  EXPECT_NE(log.entries[0].message.find("survive scene loads"), std::string::npos);
  log.Clear();
  ASSERT_TRUE(rt.LoadNow("B"));
  // The object lives in the scene that loads leave alone, so the same pointer returns, and the
  // empty log shows it was not found or made afresh.
  EXPECT_EQ(Keeper<1>::Instance(), k);
  EXPECT_TRUE(log.entries.empty());
}

TEST_F(Singletons, SingletonUsesOneAlreadyInTheScene) {
  auto* placed = GameObject::Create("Placed")->AddComponent<Keeper<2>>();
  // Starts after the object is placed, so the single entry comes from Instance() alone.
  LogCapture log;
  EXPECT_EQ(Keeper<2>::Instance(), placed);
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_EQ(log.entries[0].message, "[Singleton] Using instance already created: Placed");
}

TEST_F(Singletons, SingletonReportsDuplicates) {
  auto* a = GameObject::Create("One")->AddComponent<Keeper<3>>();
  GameObject::Create("Two")->AddComponent<Keeper<3>>();
  LogCapture log;
  // Duplicates are an error in the log, yet the caller still gets an instance: here the one made
  // first.
  EXPECT_EQ(Keeper<3>::Instance(), a);
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_EQ(log.entries[0].level, LogLevel::Error);
  EXPECT_EQ(log.entries[0].message,
            "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopenning the scene might fix it.");
}

TEST_F(Singletons, DestroyedSingletonIsNeverMadeAgain) {
  auto* k = Keeper<4>::Instance();
  ASSERT_NE(k, nullptr);
  // No application quit is needed: destroying the instance is enough to make later calls return
  // null with a warning.
  DestroyImmediate(k->gameObject());
  LogCapture log;
  const int objects = rt.objectCount();
  EXPECT_EQ(Keeper<4>::Instance(), nullptr);
  EXPECT_EQ(rt.objectCount(), objects);
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_EQ(log.entries[0].level, LogLevel::Warning);
  EXPECT_EQ(log.entries[0].message,
            "[Singleton] Instance 'KeeperGone' already destroyed on application quit. Won't create again - returning null.");
}

namespace {

// A scene without its singleton is not searched every time it is asked for, but one that
// appears in any way (made, switched on, its object or a parent switched on)
// is found at once.
TEST(SceneSingletonMiss, AppearsTheMomentItCanBeFound) {
  struct Case {
    const char* what;
    // Works in two stages: the outer call builds the hidden state before the misses, and the
    // function it returns runs after them.
    std::function<std::function<void()>()> prepare;  // sets up a hidden one; returns what reveals it
  } cases[] = {
      {"made", [] { return [] { GameObject::Create("Master")->AddComponent<game::SceneMaster>(); }; }},
      {"its component switched on",
       [] {
         auto* m = GameObject::Create("Master")->AddComponent<game::SceneMaster>();
         // The object stays active here, so this shows that a disabled component alone also counts
         // as missing.
         m->setEnabled(false);
         return [m] { m->setEnabled(true); };
       }},
      {"its object switched on",
       [] {
         GameObject* go = GameObject::Create("Master");
         // Switched off before the component is added, so the component is not on an active object
         // until the reveal.
         go->SetActive(false);
         go->AddComponent<game::SceneMaster>();
         return [go] { go->SetActive(true); };
       }},
      {"its parent switched on",
       [] {
         GameObject* parent = GameObject::Create("Parent");
         parent->SetActive(false);
         GameObject* go = GameObject::Create("Master");
         // The child's own switch stays on; it is hidden only through its inactive parent, so the
         // reveal never touches the child itself.
         go->transform()->SetParent(parent->transform(), false);
         go->AddComponent<game::SceneMaster>();
         return [parent] { parent->SetActive(true); };
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new runtime for each case, so a master revealed by an earlier one cannot answer the
    // search.
    Runtime rt;
    const auto reveal = c.prepare();
    EXPECT_EQ(game::SceneMaster::Instance(), nullptr);
    // The second miss may be answered without a search; the reveal must then undo whatever was
    // remembered, or the last check gets null.
    EXPECT_EQ(game::SceneMaster::Instance(), nullptr) << "asked again, still none";
    reveal();
    ASSERT_NE(game::SceneMaster::Instance(), nullptr);
  }
}

}  // namespace
