/*
 * Drives a Runtime frame by frame and checks when component callbacks, fixed steps, timers and
 * deferred destruction take effect. Recorder components note their callbacks in a shared journal
 * as "label.Callback". Take returns the journal and empties it, so an expectation covers what
 * happened since the last call. The journal outlives a single test, which is why the fixture
 * clears it first.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Objects.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

using namespace engine;
using coretest::Journal;
using coretest::Recorder;

namespace {
// Ties the text "Ping" to the method, which the timer test needs to call it by name.
static auto reg = Register<Recorder>("Recorder", "Component").Command("Ping", &Recorder::Ping);

struct Lifecycle : ::testing::Test {
  void SetUp() override { Journal().clear(); }
  Runtime rt;
};

std::vector<std::string> Take() {
  auto j = Journal();
  Journal().clear();
  return j;
}
}  // namespace

TEST_F(Lifecycle, AwakeAndEnableAtOnceStartBeforeFirstUpdate) {
  auto* go = GameObject::Create("A");
  auto* r = go->AddComponent<Recorder>();
  // Set after AddComponent, by which time Awake and OnEnable have already run: those two entries
  // still carry the default label "r".
  r->label = "a";
  EXPECT_EQ(Take(), (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  rt.Frame(0.016);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, ComponentCreatedInUpdateStartsNextFrame) {
  auto* go = GameObject::Create("A");
  auto* r = go->AddComponent<Recorder>();
  r->label = "a";
  Recorder* made = nullptr;
  // Adds b in the middle of the first frame's updates; the check on made keeps later frames from
  // adding more.
  r->onUpdate = [&](Recorder& self) {
    if (!made) {
      made = self.gameObject()->AddComponent<Recorder>();
      made->label = "b";
    }
  };
  rt.Frame(0.016);
  EXPECT_EQ(made->updates, 0);
  EXPECT_FALSE(made->started());
  // Drops the first frame's entries, so that j[0] is the first callback of the second frame.
  Take();
  rt.Frame(0.016);
  auto j = Take();
  EXPECT_EQ(j[0], "b.Start");
  EXPECT_EQ(made->updates, 1);
}

TEST_F(Lifecycle, DisablingStopsUpdateAndFiresOnDisable) {
  auto* go = GameObject::Create("A");
  auto* r = go->AddComponent<Recorder>();
  rt.Frame(0.016);
  Take();
  r->setEnabled(false);
  EXPECT_EQ(Take(), (std::vector<std::string>{"r.OnDisable"}));
  rt.Frame(0.016);
  // Still the one update from the frame before it was disabled.
  EXPECT_EQ(r->updates, 1);
  go->SetActive(false);
  r->setEnabled(true);  // enabled but the object is inactive: still no OnEnable
  EXPECT_TRUE(Take().empty());
  go->SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"r.OnEnable"}));
}

TEST_F(Lifecycle, InactiveParentDefersAwakeOfChildren) {
  auto* parent = GameObject::Create("P");
  parent->SetActive(false);
  auto* child = GameObject::Create("C");
  // Parented before the component is added: on an active object Awake runs at once, so the other
  // order would journal it too early.
  child->transform()->SetParent(parent->transform());
  auto* r = child->AddComponent<Recorder>();
  EXPECT_TRUE(Take().empty());
  EXPECT_FALSE(child->activeInHierarchy());
  parent->SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  EXPECT_TRUE(r->isActiveAndEnabled());
}

TEST_F(Lifecycle, FixedStepsFollowScaledTimeWithCappedCatchUp) {
  auto* r = GameObject::Create("A")->AddComponent<Recorder>();
  rt.Frame(0.1);  // 5 steps of 0.02
  EXPECT_EQ(r->fixedUpdates, 5);
  Time::setTimeScale(0);
  rt.Frame(0.1);
  EXPECT_EQ(r->fixedUpdates, 5);
  Time::setTimeScale(1);
  rt.Frame(5.0);  // a long hitch simulates at most a third of a second
  // A third of a second holds 16 whole steps of 0.02 s (0.32 s); the 0.013 s left over is too
  // short for another.
  EXPECT_EQ(r->fixedUpdates, 5 + 16);
  EXPECT_NEAR(Time::deltaTime(), 1.0 / 3.0, 1e-6);
}

TEST_F(Lifecycle, DestroyIsDeferredToEndOfFrameAndEmptiesHandles) {
  auto* go = GameObject::Create("A");
  auto* child = GameObject::Create("B");
  child->transform()->SetParent(go->transform());
  child->AddComponent<Recorder>()->label = "b";
  // Handles can still be tested once their objects are gone, which raw pointers could not.
  Handle<GameObject> h(go);
  Handle<Recorder> hr(child->GetComponent<Recorder>());
  Destroy(go);
  EXPECT_TRUE(h);
  Take();
  rt.Frame(0.016);
  EXPECT_FALSE(h);
  EXPECT_FALSE(hr);
  auto j = Take();
  EXPECT_NE(std::find(j.begin(), j.end(), "b.OnDisable"), j.end());
  EXPECT_NE(std::find(j.begin(), j.end(), "b.OnDestroy"), j.end());
  DestroyImmediate(GameObject::Create("C"));  // and at once
  // Zero also shows that B went with its parent, since only A was passed to Destroy.
  EXPECT_EQ(rt.objectCount(), 0);
}

TEST_F(Lifecycle, CallbackFailureIsLoggedAndFrameGoesOn) {
  auto* a = GameObject::Create("A")->AddComponent<Recorder>();
  auto* b = GameObject::Create("B")->AddComponent<Recorder>();
  a->onUpdate = [](Recorder&) { throw std::runtime_error("boom"); };
  LogCapture log;
  rt.Frame(0.016);
  // The update of b still counts, so the exception from a was caught around the callback and did
  // not end the frame.
  EXPECT_EQ(b->updates, 1);
  ASSERT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_EQ(log.entries[0].context, "A (Recorder)");
}

TEST_F(Lifecycle, TimersCallCommandsByName) {
  auto* r = GameObject::Create("A")->AddComponent<Recorder>();
  // Falls due on the third frame, at 0.06 s, while the repeating timer waits for 0.1 s: one ping
  // by 0.08 s.
  r->Invoke("Ping", 0.05f);
  r->InvokeRepeating("Ping", 0.1f, 0.1f);
  for (int i = 0; i < 4; ++i) rt.Frame(0.02);  // t = 0.08
  EXPECT_EQ(r->pings, 1);
  for (int i = 0; i < 8; ++i) rt.Frame(0.02);  // t = 0.24: repeats at 0.1, 0.2
  EXPECT_EQ(r->pings, 3);
  EXPECT_TRUE(r->IsInvoking("Ping"));
  r->CancelInvoke("Ping");
  for (int i = 0; i < 10; ++i) rt.Frame(0.02);
  EXPECT_EQ(r->pings, 3);
  LogCapture log;
  // An unregistered name is reported by the Invoke call itself; no frame has to run first.
  r->Invoke("Nope", 0);
  EXPECT_TRUE(log.Contains("Trying to Invoke method: Recorder.Nope couldn't be called.", LogLevel::Error));
}
