#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/core/BaseBehaviour.h"
#include "game/core/Promiser.h"

using namespace engine;
using game::BaseBehaviour;
using game::Promiser;

namespace {

class Waiting : public BaseBehaviour {
  TILTRUN_COMPONENT(Waiting)
};

struct Waits : ::testing::Test {
  Runtime rt;
  Waiting* b = GameObject::Create("Holder")->AddComponent<Waiting>();
  void Frames(int n, double dt = 0.25) {
    for (int i = 0; i < n; ++i) rt.Frame(dt);
  }
};

}  // namespace

TEST_F(Waits, WaitForCountsScaledTime) {
  bool done = false;
  b->WaitFor(1).Then([&] { done = true; });
  Frames(3);
  EXPECT_FALSE(done);
  Frames(1);
  EXPECT_TRUE(done);
}

TEST_F(Waits, AtTimeScaleZeroTimeStandsButConditionsAreTested) {
  Time::setTimeScale(0);
  bool timed = false, until = false, flag = false;
  b->WaitFor(1).Then([&] { timed = true; });
  b->WaitUntil([&] { return flag; }).Then([&] { until = true; });
  Frames(10);
  EXPECT_FALSE(timed);
  EXPECT_FALSE(until);
  flag = true;
  Frames(1);
  EXPECT_TRUE(until) << "resolves in the next frame";
  EXPECT_FALSE(timed);
}

TEST_F(Waits, ConditionIsNeverTestedInsideTheCall) {
  int calls = 0;
  bool ready = false, resolvedWhile = false, resolvedUntil = false;
  b->WaitUntil([&] {
     ++calls;
     return ready;
   }).Then([&] { resolvedUntil = true; });
  b->WaitWhile([&] { return !ready; }).Then([&] { resolvedWhile = true; });
  EXPECT_EQ(calls, 0);
  ready = true;  // the caller changes state after starting the wait, same frame
  Frames(1);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(resolvedUntil);
  EXPECT_TRUE(resolvedWhile);
}

TEST_F(Waits, RandomDurationIsDrawnOnceAtTheCall) {
  for (uint32_t seed : {1u, 7u, 12345u}) {
    SCOPED_TRACE(seed);
    Random::InitState(seed);
    const float expected = Random::Range(0.5f, 1.5f);
    ASSERT_GE(expected, 0.5f);
    ASSERT_LE(expected, 1.5f);
    Random::InitState(seed);
    bool done = false;
    b->WaitFor(0.5f, 1.5f).Then([&] { done = true; });
    Random::InitState(seed + 1000);  // later draws do not change it
    for (int i = 0; i < 300; ++i) Random::value();
    // Waits advance with the fixed steps (0.02 s): it ends within one step of the draw.
    float elapsed = 0;
    while (!done && elapsed < 3) {
      rt.Frame(0.02);
      elapsed += 0.02f;
    }
    EXPECT_TRUE(done);
    EXPECT_NEAR(elapsed, expected, 0.0201f);
  }
}

TEST_F(Waits, ThrowingPredicateLeavesTheWaitPendingSilently) {
  LogCapture log;
  auto p = b->WaitUntil([]() -> bool { throw std::runtime_error("sensor broke"); });
  bool after = false;
  p.Then([&] { after = true; }).Done();
  Frames(3);
  EXPECT_TRUE(p.pending());
  EXPECT_FALSE(after);
  EXPECT_TRUE(log.entries.empty());
}

TEST_F(Waits, SharedTimerIsThePromisersAndPredicatesSeeTimeData) {
  EXPECT_EQ(&b->promiseTimer(), &Promiser::instance()->promiseTimer);
  std::vector<float> deltas;
  Promiser::WaitUntil([&](const TimeData& t) {
    deltas.push_back(t.deltaTime);
    return t.elapsedTime >= 0.5f;
  });
  Time::setTimeScale(0.5f);
  Frames(4);
  // One update per fixed step of scaled time: 4 frames x 0.25 s x 0.5 = 0.5 s = 25 steps,
  // each seeing the step; the wait ends at the step that brings it to 0.5 s.
  EXPECT_EQ(deltas, std::vector<float>(25, 0.02f));
}

TEST_F(Waits, PromiserIsMadeOnceInTheActiveSceneAndNotKept) {
  const int before = rt.objectCount();
  Promiser* p = Promiser::instance();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->gameObject()->name, "Promiser");
  EXPECT_EQ(p->gameObject()->scene(), rt.activeScene());
  EXPECT_EQ(Promiser::instance(), p);
  EXPECT_EQ(rt.objectCount(), before + 1);
  EXPECT_NE(p->gameObject()->scene(), rt.dontDestroyOnLoadScene());
}

TEST_F(Waits, WaitsOfAnUnloadedSceneNeverSettle) {
  rt.RegisterSceneBuilder("Next", [] { GameObject::Create("NextRoot"); });
  bool oldDone = false, newDone = false;
  b->WaitFor(0.5f).Then([&] { oldDone = true; });
  ASSERT_NE(Promiser::instance(), nullptr);
  ASSERT_TRUE(rt.LoadNow("Next"));
  Frames(4);
  EXPECT_FALSE(oldDone);
  // The next wait makes a new Promiser in the new scene; `b` itself is gone, but the
  // waits never used its own state.
  Waiting* c = GameObject::Create("Again")->AddComponent<Waiting>();
  c->WaitFor(0.5f).Then([&] { newDone = true; });
  Promiser* second = Promiser::instance();
  EXPECT_NE(second, nullptr);
  EXPECT_EQ(second->gameObject()->scene(), rt.activeScene());
  Frames(2);
  EXPECT_TRUE(newDone);
  EXPECT_FALSE(oldDone);
}
