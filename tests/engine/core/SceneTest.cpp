/*
 * Two small scenes are registered as builder functions, and the tests load, replace and search
 * them through the public scene calls. Requests made through SceneManager take effect inside
 * Frame, so a test checks the state both before and after stepping; LoadNow acts at once and sets
 * the starting point. The later tests need no loaded scene and work on objects they create
 * themselves.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Objects.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"

using namespace engine;
using coretest::Journal;
using coretest::Recorder;

namespace {
struct Scenes : ::testing::Test {
  Runtime rt;
  void SetUp() override {
    // The journal outlives each test, so entries of an earlier test would spoil an exact
    // comparison.
    Journal().clear();
    // The position in this list is the build index: Menu is 0 and Level is 1, which LoadScene(1)
    // relies on.
    rt.SetBuildList({"Menu", "Level"});
    rt.RegisterSceneBuilder("Menu", [] { GameObject::Create("MenuRoot")->AddComponent<Recorder>()->label = "menu"; });
    rt.RegisterSceneBuilder("Level", [] {
      auto* a = GameObject::Create("LevelRoot");
      auto* b = GameObject::Create("Child");
      b->transform()->SetParent(a->transform());
      auto* r = a->AddComponent<Recorder>();
      r->label = "level";
      r->buddy = b;  // a reference made while building; Awake must see it set
    });
  }
};
}  // namespace

TEST_F(Scenes, SingleLoadReplacesEverythingButSurvivors) {
  ASSERT_TRUE(rt.LoadNow("Menu"));
  auto* keeper = GameObject::Create("Keeper");
  DontDestroyOnLoad(keeper);
  // A handle turns false once its object is destroyed, so it can still be asked after the load,
  // when a raw pointer would dangle.
  Handle<GameObject> menuRoot(Find("MenuRoot"));
  ASSERT_TRUE(menuRoot);
  int unloaded = 0, loaded = 0;
  std::string loadedName;
  rt.sceneUnloaded.Add([&](Scene) { ++unloaded; });
  rt.sceneLoaded.Add([&](Scene s, int) {
    ++loaded;
    loadedName = s.name();
  });
  EXPECT_TRUE(SceneManager::LoadScene(1));
  EXPECT_TRUE(menuRoot);  // at the end of the frame
  rt.Frame(0.016);
  EXPECT_FALSE(menuRoot);
  EXPECT_EQ(unloaded, 1);
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(loadedName, "Level");
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
  EXPECT_NE(Find("Keeper"), nullptr);
  EXPECT_NE(Find("LevelRoot/Child"), nullptr);
  EXPECT_EQ(FindFirstObjectOfType<Recorder>()->label, "level");
}

TEST_F(Scenes, ObjectsBuiltTogetherWakeAfterTheWholeTreeExists) {
  ASSERT_TRUE(rt.LoadNow("Level"));
  auto* r = FindFirstObjectOfType<Recorder>();
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(r->buddy);
  auto j = Journal();
  // The label is set only after AddComponent, so "level.Awake" instead of "r.Awake" proves that
  // waking waited for the builder to finish. There is no Start entry because no frame has run.
  EXPECT_EQ(j, (std::vector<std::string>{"level.Awake", "level.OnEnable"}));
}

TEST_F(Scenes, UnknownSceneIsRefusedAndPlayGoesOn) {
  ASSERT_TRUE(rt.LoadNow("Menu"));
  LogCapture log;
  EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
  EXPECT_FALSE(SceneManager::LoadScene(7));
  rt.Frame(0.016);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
  // One error for the unknown name and one for index 7, which is outside the list of two.
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST_F(Scenes, AsyncLoadReportsProgressThenActivates) {
  ASSERT_TRUE(rt.LoadNow("Menu"));
  auto op = SceneManager::LoadSceneAsync("Level");
  bool done = false;
  op->completed.Add([&](AsyncOperation*) { done = true; });
  EXPECT_FLOAT_EQ(op->progress, 0.f);
  rt.Frame(0.016);
  // Loading stops at 0.9 with the old scene still active; the rest is the activation, which the
  // flag below holds back for a frame.
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
  op->allowSceneActivation = false;
  rt.Frame(0.016);
  EXPECT_FALSE(op->isDone);
  op->allowSceneActivation = true;
  rt.Frame(0.016);
  EXPECT_TRUE(op->isDone);
  EXPECT_TRUE(done);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Level");
}

TEST_F(Scenes, InstantiateCopiesTreeAndRepointsInnerReferences) {
  auto* root = GameObject::Create("Prop");
  auto* inner = GameObject::Create("Inner");
  inner->transform()->SetParent(root->transform());
  auto* outside = GameObject::Create("Outside");
  auto* r = root->AddComponent<Recorder>();
  auto* ir = inner->AddComponent<Recorder>();
  r->buddy = inner;
  r->buddyRecorder = ir;
  // This reference leaves the copied tree, so the clone must keep pointing at the same object.
  ir->buddy = outside;
  root->transform()->setPosition({1, 2, 3});

  GameObject* copy = Instantiate(root);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name, "Prop (Clone)");
  GameObject* copyInner = copy->transform()->GetChild(0)->gameObject();
  EXPECT_EQ(copyInner->name, "Inner");
  auto* cr = copy->GetComponent<Recorder>();
  EXPECT_EQ(cr->buddy.get(), copyInner);
  EXPECT_EQ(cr->buddyRecorder.get(), copyInner->GetComponent<Recorder>());
  EXPECT_EQ(copyInner->GetComponent<Recorder>()->buddy.get(), outside);  // outside stays
  EXPECT_EQ(copy->transform()->position(), Vec3(1, 2, 3));
  EXPECT_NE(cr, r);
  DestroyImmediate(root);
  // With the original tree gone, the handle still holds, so it belongs to the copy.
  EXPECT_TRUE(cr->buddy);
}

TEST_F(Scenes, FindByTypeTagAndInactive) {
  auto* a = GameObject::Create("A");
  a->tag = "Player";
  a->AddComponent<Recorder>()->label = "a";
  auto* b = GameObject::Create("B");
  b->AddComponent<Recorder>()->label = "b";
  b->SetActive(false);
  EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 1u);
  // Passing true includes inactive objects, which adds B to the result.
  EXPECT_EQ(FindObjectsOfType<Recorder>(true).size(), 2u);
  EXPECT_EQ(FindWithTag("Player"), a);
  a->SetActive(false);
  EXPECT_EQ(FindWithTag("Player"), nullptr);
  EXPECT_EQ(FindFirstObjectOfType<Recorder>(), nullptr);
}
