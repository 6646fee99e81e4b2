// The engine clock counts integer ticks: fixed steps, routine waits, timers and delayed
// destroys that fall due on a frame boundary happen on that frame, never one late or
// doubled by rounding.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/TypeInfo.h"

using namespace engine;

namespace {

// Notes the frame of each of its fixed steps, timer calls and routine resumes.
class Stamp : public Component {
  TILTRUN_COMPONENT(Stamp)
 public:
  long long markedFrame = -1;
  std::vector<double> fixedDeltas;
  void Mark() { markedFrame = Time::frameCount(); }

 protected:
  void FixedUpdate() override { fixedDeltas.push_back(Runtime::Get().time().deltaTime); }
};
static auto reg = Register<Stamp>("Stamp", "Component").Command("Mark", &Stamp::Mark);

Routine MarkAfter(double seconds, bool real, long long& frame) {
  if (real)
    co_await WaitRealSeconds(seconds);
  else
    co_await WaitSeconds(seconds);
  frame = Time::frameCount();
}

}  // namespace

TEST(Clock, SecondsBecomeTheNearestTick) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double seconds;
    Ticks ticks;
  } cases[] = {
      {0.02, 20'000'000},
      {1.0 / 60.0, 16'666'667},
      {1.0 / 3.0, 333'333'333},
      {-0.5, -500'000'000},
      {0.1f, 100'000'000},  // a float counts as the decimal it was written as
      {0.05f, 50'000'000},
      {0.3f, 300'000'000},
      {1.0f / 60.0f, 16'666'668},  // the float reads 0.016666668
      {0, 0},
      {std::nan(""), 0},
      {1e300, 1'000'000'000'000'000'000},  // "never", with room to add to the clock
      {inf, 1'000'000'000'000'000'000},
      {-inf, -1'000'000'000'000'000'000},
  };
  for (const auto& c : cases) EXPECT_EQ(ToTicks(c.seconds), c.ticks) << c.seconds;
  EXPECT_EQ(ToSeconds(20'000'000), 0.02);  // the very double game code wrote
}

TEST(Clock, FixedStepsOverRunsOfFrames) {
  const struct {
    const char* what;
    std::vector<double> frames;  // repeated `repeat` times
    int repeat;
    float timeScale;
    float fixedDeltaTime;
    long long steps;
    double fixedTime;
  } cases[] = {
      {"a second of 1/60 s frames", {1.0 / 60.0}, 60, 1, 0.02f, 50, 1.0},
      {"0.007 s frames", {0.007}, 1000, 1, 0.02f, 350, 7.0},
      {"short and long frames", {0.01, 0.03}, 500, 1, 0.02f, 1000, 20.0},
      {"0.1 s frames", {0.1}, 100, 1, 0.02f, 500, 10.0},
      {"half speed", {0.02}, 100, 0.5f, 0.02f, 50, 1.0},
      {"paused", {0.02, 0.05}, 100, 0, 0.02f, 0, 0.0},
      {"a hitch is capped at a third of a second", {5.0}, 3, 1, 0.02f, 49, 0.98},
      {"a finer step", {0.02}, 100, 1, 0.01f, 200, 2.0},
      {"a coarser step", {0.02}, 100, 1, 0.05f, 40, 2.0},
  };
  for (const auto& c : cases) {
    Runtime rt;
    Time::setTimeScale(c.timeScale);
    Time::setFixedDeltaTime(c.fixedDeltaTime);
    auto* s = GameObject::Create("S")->AddComponent<Stamp>();
    for (int i = 0; i < c.repeat; ++i)
      for (double f : c.frames) rt.Frame(f);
    EXPECT_EQ(rt.time().fixedStepCount, c.steps) << c.what;
    EXPECT_EQ(static_cast<long long>(s->fixedDeltas.size()), c.steps) << c.what;
    EXPECT_NEAR(rt.time().fixedTime, c.fixedTime, 1e-12) << c.what;
    EXPECT_EQ(rt.time().fixedTimeTicks, c.steps * ToTicks(c.fixedDeltaTime)) << c.what;
    for (double d : s->fixedDeltas) ASSERT_EQ(d, ToSeconds(ToTicks(c.fixedDeltaTime))) << c.what;
  }
}

TEST(Clock, FrameTimesOfOneStepGiveOneStepEveryFrame) {
  Runtime rt;
  auto* s = GameObject::Create("S")->AddComponent<Stamp>();
  for (int frame = 1; frame <= 10'000; ++frame) {
    rt.Frame(0.02);
    ASSERT_EQ(rt.time().fixedStepCount, frame) << "missed or doubled a step at frame " << frame;
    ASSERT_EQ(rt.time().deltaTime, 0.02);
  }
  EXPECT_EQ(s->fixedDeltas.size(), 10'000u);
  EXPECT_EQ(rt.time().fixedAccumulatorTicks, 0);
  EXPECT_EQ(rt.time().time, 200.0);
  EXPECT_EQ(rt.time().unscaledTime, 200.0);
  EXPECT_EQ(rt.time().fixedTime, 200.0);
}

TEST(Clock, PausedTimeRunsNoFixedStepAndKeepsNoBacklog) {
  Runtime rt;
  auto* s = GameObject::Create("S")->AddComponent<Stamp>();
  rt.Frame(0.03);  // one step, 0.01 s left over
  Time::setTimeScale(0);
  for (int i = 0; i < 50; ++i) rt.Frame(0.02);
  EXPECT_EQ(s->fixedDeltas.size(), 1u);
  EXPECT_EQ(Time::deltaTime(), 0.f);
  EXPECT_EQ(rt.time().unscaledTimeTicks, ToTicks(0.03) + 50 * ToTicks(0.02));
  Time::setTimeScale(1);
  rt.Frame(0.01);  // the left-over 0.01 and this one make exactly a step
  EXPECT_EQ(s->fixedDeltas.size(), 2u);
  EXPECT_EQ(rt.time().fixedAccumulatorTicks, 0);
}

TEST(Clock, DeadlinesOnAFrameBoundaryFallDueOnThatFrame) {
  const struct {
    double frame;
    float delay;  // as Invoke and Destroy take it
    long long dueFrame;
  } cases[] = {
      {0.1, 0.5f, 5},  {0.05, 0.25f, 5},        {0.02, 1.0f, 50}, {1.0 / 60.0, 0.5f, 30},
      {0.02, 0.1f, 5}, {0.02, 0.3f, 15},        {0.1, 0.3f, 3},   {0.125, 0.375f, 3},
      {0.02, 0.f, 1},  {1.0 / 60.0, 0.05f, 3},
  };
  for (const auto& c : cases) {
    const std::string what = std::to_string(c.delay) + " s in frames of " + std::to_string(c.frame);
    Runtime rt;
    auto* s = GameObject::Create("S")->AddComponent<Stamp>();
    long long scaled = -1, real = -1, destroyed = -1;
    s->StartCoroutine(MarkAfter(c.delay, false, scaled));
    s->StartCoroutine(MarkAfter(c.delay, true, real));
    s->Invoke("Mark", c.delay);
    Handle<GameObject> doomed(GameObject::Create("Doomed"));
    Destroy(doomed.get(), c.delay);
    for (long long f = 1; f <= c.dueFrame + 2; ++f) {
      rt.Frame(c.frame);
      if (!doomed && destroyed < 0) destroyed = f;
    }
    EXPECT_EQ(scaled, c.dueFrame) << "WaitSeconds " << what;
    EXPECT_EQ(real, c.dueFrame) << "WaitRealSeconds " << what;
    EXPECT_EQ(s->markedFrame, c.dueFrame) << "Invoke " << what;
    // A delay of 0 destroys at the end of the frame it was asked in: none ran here.
    EXPECT_EQ(destroyed, c.delay > 0 ? c.dueFrame : 1) << "Destroy " << what;
  }
}

TEST(Clock, RepeatingTimerKeepsItsPhase) {
  Runtime rt;
  auto* s = GameObject::Create("S")->AddComponent<Stamp>();
  std::vector<long long> frames;
  s->InvokeRepeating("Mark", 0.25f, 0.25f);
  for (int f = 1; f <= 60; ++f) {
    rt.Frame(1.0 / 60.0);
    if (s->markedFrame == f) frames.push_back(f);
  }
  // 0.25 s is 15 frames of 1/60 s (each a third of a nanosecond long, rounded up).
  EXPECT_EQ(frames, (std::vector<long long>{15, 30, 45, 60}));
}

TEST(RuntimeDeathTest, EngineCodeWithoutARuntimeAbortsWithAMessage) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  ASSERT_FALSE(Runtime::Exists());
  EXPECT_DEATH(Runtime::Get(), "no Runtime");
  EXPECT_DEATH(Time::deltaTime(), "create an engine::Runtime first");
}
