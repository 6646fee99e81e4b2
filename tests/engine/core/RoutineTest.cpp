/*
 * Coroutines are started on one Recorder and the runtime is stepped by hand with fixed frame
 * lengths, so the number of resumed waits can be predicted exactly or within one. Counters live in
 * the test body and are passed by reference into the coroutines, which raise them after each wait.
 * The tests cover when waits resume, nesting, and what ends a coroutine early.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Objects.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

using namespace engine;
using coretest::Recorder;

namespace {
struct Routines : ::testing::Test {
  Runtime rt;
  Recorder* owner = GameObject::Create("Owner")->AddComponent<Recorder>();
};

// The wait comes in as a factory because each turn of the loop awaits a fresh one. The function is
// copied into the coroutine, but n stays a reference and must outlive it.
Routine Count(int& n, std::function<detail::WaitAwaiter()> wait, int times) {
  for (int i = 0; i < times; ++i) {
    co_await wait();
    ++n;
  }
}
}  // namespace

TEST_F(Routines, RunToFirstWaitAtOnceThenOncePerFrame) {
  int before = 0, n = 0;
  // The counters are parameters, not captures: the lambda object dies with this statement, while
  // parameters are kept in the coroutine's own frame.
  owner->StartCoroutine([](int& b, int& c) -> Routine {
    ++b;
    for (;;) {
      co_await NextFrame();
      ++c;
    }
  }(before, n));
  EXPECT_EQ(before, 1);
  EXPECT_EQ(n, 0);
  rt.Frame(0.016);
  rt.Frame(0.016);
  EXPECT_EQ(n, 2);
}

TEST_F(Routines, ScaledSecondsStopAtTimeScaleZeroRealSecondsGoOn) {
  int scaled = 0, real = 0;
  owner->StartCoroutine(Count(scaled, [] { return WaitSeconds(0.1); }, 100));
  owner->StartCoroutine(Count(real, [] { return WaitRealSeconds(0.1); }, 100));
  Time::setTimeScale(0);
  for (int i = 0; i < 30; ++i) rt.Frame(0.02);  // 0.6 s real
  EXPECT_EQ(scaled, 0);
  // 30 frames of 0.02 s hold at most six waits of 0.1 s. Five also passes, since a wait can only
  // end on a frame and may slip to the next.
  EXPECT_GE(real, 5);
  EXPECT_LE(real, 6);
}

TEST_F(Routines, UntilFixedStepEndOfFrameAndNested) {
  bool flag = false;
  int until = 0, fixed = 0, eof = 0;
  owner->StartCoroutine([](bool& f, int& u) -> Routine {
    co_await WaitUntil([&f] { return f; });
    ++u;
  }(flag, until));
  owner->StartCoroutine(Count(fixed, [] { return NextFixedStep(); }, 3));
  owner->StartCoroutine(Count(eof, [] { return EndOfFrame(); }, 1));
  rt.Frame(0.02);
  EXPECT_EQ(until, 0);
  EXPECT_EQ(fixed, 1);
  EXPECT_EQ(eof, 1);
  flag = true;
  rt.Frame(0.02);
  EXPECT_EQ(until, 1);

  std::vector<std::string> order;
  auto inner = [](std::vector<std::string>& o) -> Routine {
    o.push_back("inner start");
    co_await NextFrame();
    o.push_back("inner end");
  };
  owner->StartCoroutine([](std::vector<std::string>& o, auto innerFn) -> Routine {
    // Awaiting a routine holds the outer one until the inner has ended, so "outer after" comes
    // last.
    co_await innerFn(o);
    o.push_back("outer after");
  }(order, inner));
  rt.Frame(0.02);
  EXPECT_EQ(order, (std::vector<std::string>{"inner start", "inner end", "outer after"}));
}

TEST_F(Routines, EndWithOwnerStopOneOrAll) {
  int a = 0, b = 0;
  auto ca = owner->StartCoroutine(Count(a, [] { return NextFrame(); }, 100));
  owner->StartCoroutine(Count(b, [] { return NextFrame(); }, 100));
  rt.Frame(0.02);
  owner->StopCoroutine(ca);
  rt.Frame(0.02);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  owner->gameObject()->SetActive(false);  // deactivation ends them
  owner->gameObject()->SetActive(true);
  rt.Frame(0.02);
  EXPECT_EQ(b, 2);
  owner->StartCoroutine(Count(b, [] { return NextFrame(); }, 100));
  Destroy(owner->gameObject());
  // b goes from 2 to 3 in this frame and stays there in the next, when the owner is gone.
  rt.Frame(0.02);  // still alive until the end of this frame
  rt.Frame(0.02);
  EXPECT_EQ(b, 3);
}
