/*
 * Checks tweens built through the typed calls: moves, paths, scales, punches, colours and plain
 * values, along with their easing, delays, loops, stopping and callbacks. A factory call only sets
 * a tween up; the runtime's frames advance it, and a Tween handle is used to configure, query or
 * stop it. The tests step frames by hand and compare positions worked out from the elapsed time.
 * Several tweens may drive one target, in which case the order they were made in decides whose
 * write stays.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/async/Tween.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

struct Tweens : ::testing::Test {
  Runtime rt;
  GameObject* go = GameObject::Create("Mover");
  Transform* t = go->transform();
  // A quarter of a second is exact in binary, so sums of frames reach durations such as 1 s
  // without rounding.
  void Frames(int n, double dt = 0.25) {
    for (int i = 0; i < n; ++i) rt.Frame(dt);
  }
};

// Waits for a tween from a routine and notes the frame it resumed in.
class Waiter : public Component {
  TILTRUN_COMPONENT(Waiter)
 public:
  // Set before the routine is started, since Wait reads it when its body runs.
  Tween tween;
  // -1 means the routine has not resumed yet.
  long long resumedAt = -1;
  Routine Wait() {
    co_await tween.WaitForCompletion();
    resumedAt = Time::frameCount();
  }
};

}  // namespace

TEST_F(Tweens, MoveStartsNextTickWithOutQuadByDefault) {
  t->setPosition({1, 0, 0});
  Tween tw = Tween::MoveTo(t, {3, 0, 0}, 1);
  EXPECT_EQ(tw.ease(), Ease::OutQuad);
  EXPECT_EQ(t->position().x, 1.f) << "nothing moves inside the call";
  Frames(2);
  // Halfway in time: the start of 1 plus the eased share of the 2 units to travel.
  EXPECT_NEAR(t->position().x, 1 + 2 * Easing::Evaluate(Ease::OutQuad, 0.5f), 1e-5f);
  EXPECT_TRUE(tw.IsPlaying());
  Frames(2);
  EXPECT_EQ(t->position(), Vec3(3, 0, 0));
  EXPECT_FALSE(tw.IsPlaying());
  EXPECT_TRUE(tw.completed());
}

TEST_F(Tweens, DelayedTweenStartsFromWhereTheObjectIsAfterTheDelay) {
  Tween tw = Tween::MoveTo(t, {0, 4, 0}, 1).SetEase(Ease::Linear).SetDelay(0.5f);
  int starts = 0;
  tw.OnStart([&] { ++starts; });
  Frames(1);
  EXPECT_EQ(t->position(), Vec3(0, 0, 0));
  t->setPosition({0, 2, 0});  // moved by someone else during the delay
  Frames(1);                  // the delay ends exactly here
  EXPECT_EQ(starts, 1);
  EXPECT_NEAR(t->position().y, 2, 1e-5f);
  // Two frames after the delay the move is halfway from 2 to 4, so y is 3. Had the start been
  // taken when the tween was made, it would be 2.
  Frames(2);
  EXPECT_NEAR(t->position().y, 3, 1e-5f);
}

TEST_F(Tweens, PingPongPlaysEveryOtherCycleBackwards) {
  std::vector<float> xs;
  int completions = 0;
  // Two cycles of 1 s each, yet OnComplete belongs to the whole tween and is counted once.
  Tween tw = Tween::MoveTo(t, {4, 0, 0}, 1).SetEase(Ease::Linear).SetLoops(2, LoopType::PingPong).OnComplete([&] { ++completions; });
  // OnUpdate runs after the new position is written, and also on the tick that completes, hence
  // the closing 0 in the list.
  tw.OnUpdate([&] { xs.push_back(t->position().x); });
  Frames(10);
  // Out to 4 in the first second, back to 0 in the next; nothing after it completes.
  EXPECT_EQ(xs, (std::vector<float>{1, 2, 3, 4, 3, 2, 1, 0}));
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(t->position(), Vec3(0, 0, 0)) << "an even count of ping-pong cycles ends at the start";
}

TEST_F(Tweens, RestartLoopsAndEndlessLoops) {
  Tween three = Tween::MoveTo(t, {1, 0, 0}, 1).SetEase(Ease::Linear).SetLoops(3);
  GameObject* other = GameObject::Create("Other");
  Tween endless = Tween::ScaleTo(other->transform(), {2, 2, 2}, 0.5f).SetLoops(-1, LoopType::PingPong);
  Frames(6);  // 1.5 s: in the second cycle, halfway
  EXPECT_NEAR(t->position().x, 0.5f, 1e-5f);
  // Reaches 3 s in all, the end of the third cycle. A restarting loop finishes on its target, not
  // back at the start.
  Frames(6);
  EXPECT_FALSE(three.IsPlaying());
  EXPECT_EQ(t->position().x, 1.f);
  // Ten more seconds, or twenty cycles of 0.5 s; a count of -1 has no end.
  Frames(40);
  EXPECT_TRUE(endless.IsPlaying());
}

TEST_F(Tweens, UnscaledTweenRunsAtTimeScaleZero) {
  Time::setTimeScale(0);
  GameObject* other = GameObject::Create("Scaled");
  Tween real = Tween::MoveTo(t, {2, 0, 0}, 1).SetEase(Ease::Linear).SetUnscaled();
  Tween scaled = Tween::MoveTo(other->transform(), {2, 0, 0}, 1).SetEase(Ease::Linear);
  Frames(2);
  EXPECT_NEAR(t->position().x, 1, 1e-5f);
  EXPECT_EQ(other->transform()->position().x, 0.f);
  Frames(2);
  EXPECT_FALSE(real.IsPlaying());
  EXPECT_TRUE(scaled.IsPlaying());
  Time::setTimeScale(0.5f);
  // 4 frames of 0.25 at half speed: the scaled tween, which has not moved so far, gets halfway to
  // 2.
  Frames(4);  // 0.5 s of scaled time
  EXPECT_NEAR(other->transform()->position().x, 1, 1e-5f);
}

TEST_F(Tweens, StopWithAndWithoutCompleting) {
  int completes = 0;
  Tween a = Tween::MoveTo(t, {8, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
  Frames(1);
  a.Stop();
  EXPECT_FALSE(a.IsPlaying());
  Frames(2);
  // One frame of a linear 8-unit move covers 2, and the two frames after Stop add nothing.
  EXPECT_EQ(t->position().x, 2.f) << "stopped where it was";
  EXPECT_EQ(completes, 0);

  Tween b = Tween::MoveTo(t, {0, 0, 5}, 1).OnComplete([&] { ++completes; });
  b.Stop(true);  // even before it began
  EXPECT_EQ(t->position(), Vec3(0, 0, 5));
  EXPECT_EQ(completes, 1);
  // The tween has ended already, so a second completing stop must not call OnComplete again.
  b.Stop(true);
  EXPECT_EQ(completes, 1);
}

TEST_F(Tweens, DestroyedTargetStopsSilently) {
  LogCapture log;
  int updates = 0, completes = 0;
  Tween tw = Tween::MoveTo(t, {1, 1, 1}, 1).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completes; });
  Promise<void> done = tw.AsPromise();
  Frames(1);
  Destroy(go);  // at the end of the next frame, which still moves it
  Frames(6);
  EXPECT_FALSE(tw.IsPlaying());
  EXPECT_EQ(updates, 2);
  EXPECT_EQ(completes, 0);
  // The promise is neither resolved nor rejected when the target goes away, so steps chained to it
  // simply do not run.
  EXPECT_TRUE(done.pending());
  EXPECT_TRUE(log.entries.empty());
  tw.Stop(true);  // nothing to complete on
  EXPECT_EQ(completes, 0);
}

TEST_F(Tweens, LaterTweenOnTheSameTargetWins) {
  Tween::MoveTo(t, {10, 0, 0}, 1).SetEase(Ease::Linear);
  Tween::MoveTo(t, {-10, 0, 0}, 1).SetEase(Ease::Linear);
  Frames(4);
  // Both tweens write the position each tick, the later one last, so its end value is what
  // remains.
  EXPECT_EQ(t->position().x, -10.f);
  EXPECT_EQ(Tween::playingCount(), 0);
}

TEST_F(Tweens, SingleAxisLeavesTheOthersFree) {
  // This move aims at y = 0 throughout. The 2 expected below appears only if the axis tween writes
  // y after it.
  Tween::MoveTo(t, {6, 0, 6}, 1).SetEase(Ease::Linear);
  Tween::MoveAxisTo(t, 1, 4, 1).SetEase(Ease::Linear);  // later: owns y, keeps x and z
  Frames(2);
  EXPECT_NEAR(t->position().x, 3, 1e-5f);
  EXPECT_NEAR(t->position().y, 2, 1e-5f);
  EXPECT_NEAR(t->position().z, 3, 1e-5f);
}

TEST_F(Tweens, RelativeLocalAndSpeedMoves) {
  GameObject* parent = GameObject::Create("Parent");
  parent->transform()->setPosition({10, 0, 0});
  // The world position is not what the test relies on here; the local position is set outright on
  // the next line and the parent adds 10 in x.
  t->SetParent(parent->transform(), false);
  t->setLocalPosition({1, 1, 1});
  Tween::MoveBy(t, {0, 2, 0}, 1, true).SetEase(Ease::Linear);
  Frames(4);
  EXPECT_EQ(t->localPosition(), Vec3(1, 3, 1));
  Tween::LocalMoveTo(t, {0, 0, 0}, 0.5f);
  Frames(2);
  EXPECT_EQ(t->position(), Vec3(10, 0, 0));

  // 6 units at 4 per second: 1.5 s.
  Tween fast = Tween::MoveAtSpeed(t, {16, 0, 0}, 4).SetEase(Ease::Linear);
  Frames(1);
  EXPECT_FLOAT_EQ(fast.duration(), 1.5f);
  // The move starts from world x = 10, and 0.25 s at 4 per second adds 1.
  EXPECT_NEAR(t->position().x, 11, 1e-5f);
  Frames(5);
  EXPECT_FALSE(fast.IsPlaying());
  EXPECT_EQ(t->position(), Vec3(16, 0, 0));
}

TEST_F(Tweens, PathPassesThroughKnownPointsFromTheCurrentPosition) {
  t->setPosition({0, 0, 0});
  const std::vector<Vec3> pts = {{2, 0, 0}, {2, 0, 2}, {0, 1, 2}};
  Tween tw = Tween::MovePath(t, pts, 2, {.resolution = 16}).SetEase(Ease::Linear);
  std::vector<Vec3> samples;
  tw.OnUpdate([&] { samples.push_back(t->position()); });
  // Small steps are needed because the samples must fall close to each point. The straight legs
  // add up to about 6.24 units, which over some 2000 frames is roughly 0.003 a step, inside the
  // 0.01 allowed. The cap keeps a tween that never ends from hanging the test.
  for (int i = 0; i < 2000 && tw.IsPlaying(); ++i) rt.Frame(0.001);
  ASSERT_FALSE(tw.IsPlaying());
  for (const Vec3& p : pts) {
    float best = 1e9f;
    for (const Vec3& s : samples) best = std::min(best, glm::length(s - p));
    EXPECT_LT(best, 0.01f) << p.x << "," << p.y << "," << p.z;
  }
  EXPECT_EQ(t->position(), pts.back());
  // It starts at the current position, not at the first point.
  EXPECT_LT(glm::length(samples.front()), 0.01f);
}

TEST_F(Tweens, OnePointPathIsAStraightMove) {
  t->setPosition({0, 0, 0});
  // With one point there is no bend to shape, so half the time gives half the distance and the
  // other axes stay at zero.
  Tween::MovePath(t, {{4, 0, 0}}, 1).SetEase(Ease::Linear);
  Frames(2);
  EXPECT_NEAR(t->position().x, 2, 1e-4f);
  EXPECT_NEAR(glm::length(Vec3(0, t->position().y, t->position().z)), 0, 1e-5f);
}

TEST_F(Tweens, PathCanTurnTheObjectAlongIt) {
  Tween::MovePath(t, {{0, 0, 5}}, 1, {.orientToPath = true});
  Frames(1);
  EXPECT_NEAR(glm::length(t->forward() - Vec3(0, 0, 1)), 0, 1e-3f);
  GameObject* other = GameObject::Create("Flat");
  // The path climbs as much as it advances, but the forward expected below has no y part.
  Tween::MovePath(other->transform(), {{5, 5, 0}}, 1, {.mode = PathMode::TopDown2D, .orientToPath = true});
  Frames(1);
  EXPECT_NEAR(glm::length(other->transform()->forward() - Vec3(1, 0, 0)), 0, 1e-3f) << "turns only about Y";
}

TEST_F(Tweens, ScaleAndPunchScaleSettleBack) {
  Tween::ScaleTo(t, {2, 3, 4}, 0.5f);
  Frames(2);
  EXPECT_EQ(t->localScale(), Vec3(2, 3, 4));

  GameObject* p = GameObject::Create("Punched");
  Transform* pt = p->transform();
  float maxX = 1, minX = 1;
  Tween punch = Tween::PunchScale(pt, {0.5f, 0, 0}, 1, 6, 0).OnUpdate([&] {
    maxX = std::max(maxX, pt->localScale().x);
    minX = std::min(minX, pt->localScale().x);
  });
  for (int i = 0; i < 200 && punch.IsPlaying(); ++i) rt.Frame(0.01);
  EXPECT_GT(maxX, 1.3f);
  // The punch adds at most its own amount, so 1 + 0.5 is the ceiling.
  EXPECT_LE(maxX, 1.5f);
  EXPECT_EQ(minX, 1.f) << "no elasticity: never below the start";
  EXPECT_EQ(pt->localScale(), Vec3(1, 1, 1));

  float lowest = 1;
  // With 1 as the last argument the scale also swings below its start, and still has to come back
  // to exactly 1.
  Tween elastic = Tween::PunchScale(pt, {0.5f, 0.5f, 0.5f}, 1, 6, 1).OnUpdate([&] { lowest = std::min(lowest, pt->localScale().y); });
  for (int i = 0; i < 200 && elastic.IsPlaying(); ++i) rt.Frame(0.01);
  EXPECT_LT(lowest, 0.8f);
  EXPECT_EQ(pt->localScale(), Vec3(1, 1, 1));
}

TEST_F(Tweens, ColourWholeOrAlphaOnlyThroughGetterAndSetter) {
  Color c(1, 0, 0, 1);
  auto get = [&] { return c; };
  auto set = [&](const Color& v) { c = v; };
  Tween::FadeTo(nullptr, get, set, 0, 1).SetEase(Ease::Linear);
  Frames(2);
  // Changed between ticks to show that the fade reads the current colour and replaces only its
  // alpha: green stays 0.75 while alpha goes on from 0.5 to 0.25.
  c.g = 0.75f;  // someone else owns the colour channels
  Frames(1);
  EXPECT_EQ(c, Color(1, 0.75f, 0, 0.25f));
  Frames(1);
  Tween::ColorTo(nullptr, get, set, Color(0, 0, 1, 1), 1).SetEase(Ease::Linear);
  Frames(2);
  // Halfway from (1, 0.75, 0, 0), which the fade left behind, to (0, 0, 1, 1).
  EXPECT_EQ(c, Color(0.5f, 0.375f, 0.5f, 0.5f));
}

TEST_F(Tweens, ValueTweenStopsWithItsOwner) {
  std::vector<float> got;
  Tween::ValueTo(10, 20, 1, [&](float v) { got.push_back(v); }, go).SetEase(Ease::Linear);
  Frames(2);
  DestroyImmediate(go);
  Frames(2);
  // 10 to 20 in 1 s gives 12.5 and 15 in two frames. Once the owner is destroyed the setter is not
  // called again.
  EXPECT_EQ(got, (std::vector<float>{12.5f, 15}));
}

TEST_F(Tweens, CompletionAsPromiseAndFromARoutine) {
  GameObject* holder = GameObject::Create("Waiter");
  auto* w = holder->AddComponent<Waiter>();
  w->tween = Tween::MoveTo(t, {1, 0, 0}, 1).SetUnscaled();
  int resolved = 0;
  w->tween.AsPromise().Then([&] { ++resolved; });
  w->StartCoroutine(w->Wait());
  Frames(3);
  EXPECT_EQ(resolved, 0);
  EXPECT_EQ(w->resumedAt, -1);
  // The fourth frame completes the 1 s tween. Promise steps run within that frame, while the
  // routine waits for the next one.
  Frames(1);
  EXPECT_EQ(resolved, 1);
  const long long completedIn = Time::frameCount();
  Frames(1);
  EXPECT_EQ(w->resumedAt, completedIn + 1) << "routines resume in the frame after the tween ends";
  // A promise asked for after completion is already resolved; an empty handle's is rejected.
  EXPECT_EQ(w->tween.AsPromise().state(), PromiseState::Resolved);
  EXPECT_EQ(Tween().AsPromise().state(), PromiseState::Rejected);
}

TEST_F(Tweens, CallbacksMakingTweensAndFailingCallbacks) {
  LogCapture log;
  Tween next;
  Tween::MoveTo(t, {1, 0, 0}, 0.25f).OnComplete([&] { next = Tween::MoveTo(t, {1, 5, 0}, 0.25f).SetEase(Ease::Linear); });
  // An exception from a handler is logged and stays inside the frame, so the other tween still
  // completes and its callback still runs.
  Tween::ValueTo(0, 1, 0.25f, [](float) { throw std::runtime_error("handler blew up"); });
  Frames(1);
  EXPECT_TRUE(log.Contains("handler blew up", LogLevel::Error));
  EXPECT_TRUE(next.IsPlaying());
  EXPECT_EQ(t->position(), Vec3(1, 0, 0)) << "a tween made in a callback starts on the next tick";
  Frames(1);
  EXPECT_EQ(t->position(), Vec3(1, 5, 0));
}

TEST_F(Tweens, StopAllAndIsTweeningByTarget) {
  Tween::MoveTo(t, {1, 0, 0}, 1);
  Tween::ScaleTo(t, {2, 2, 2}, 1);
  EXPECT_TRUE(Tween::IsTweening(go));
  // The tweens were made on the transform but are found through its GameObject. Passing true puts
  // both at their end values at once, without a frame, and the count of stopped tweens is
  // returned.
  EXPECT_EQ(Tween::StopAll(go, true), 2);
  EXPECT_FALSE(Tween::IsTweening(go));
  EXPECT_EQ(t->position(), Vec3(1, 0, 0));
  EXPECT_EQ(t->localScale(), Vec3(2, 2, 2));
}

TEST_F(Tweens, RefusedTweensGiveEmptyHandles) {
  LogCapture log;
  Tween a = Tween::MoveTo(nullptr, {1, 1, 1}, 1);
  Tween b = Tween::MovePath(t, {}, 1);
  // Axes are 0 to 2, so 3 is refused, like the null transform and the empty path above.
  Tween c = Tween::MoveAxisTo(t, 3, 1, 1);
  for (Tween* tw : {&a, &b, &c}) {
    EXPECT_FALSE(tw->valid());
    EXPECT_FALSE(tw->IsPlaying());
    // Setters on an empty handle return something that can be chained further, and add no errors:
    // the count below stays at one for each refusal.
    tw->SetEase(Ease::InQuad).SetDelay(1).Stop(true);  // harmless
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 3);
  // An unknown ease name given here is logged and the tween keeps its earlier ease, whereas the
  // table form refuses the whole tween.
  Tween d = Tween::MoveTo(t, {1, 1, 1}, 1).SetEase("easeWobble");
  EXPECT_TRUE(log.Contains("easeWobble", LogLevel::Error));
  EXPECT_EQ(d.ease(), Ease::OutQuad);
}
