/*
 * Checks the easing curves and the tween path by calling them directly, without a runtime or a
 * scene. The curve tests run over the whole Ease enum for the rules that each curve shares, and
 * over a table for values worked out by hand. The parser is tested against the names that Easing
 * itself gives out, so a new curve is covered once it is counted in kCount. The path tests sample
 * points by fraction of the length and compare positions and distances.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/async/Easing.h"
#include "engine/async/TweenPath.h"

using namespace engine;

// Casting each index below kCount to Ease requires the enum values to run from 0 without gaps.
TEST(Easing, EveryCurveIsExactAtBothEnds) {
  for (int i = 0; i < Easing::kCount; ++i) {
    const Ease e = static_cast<Ease>(i);
    SCOPED_TRACE(Easing::Name(e));
    // Exact equality, not a tolerance: a tween that ends must land on its target and not just
    // beside it.
    EXPECT_EQ(Easing::Evaluate(e, 0.f), 0.f);
    EXPECT_EQ(Easing::Evaluate(e, 1.f), 1.f);
    // Just inside the ends the curves are continuous (no jump to the end value).
    EXPECT_NEAR(Easing::Evaluate(e, 1e-5f), 0.f, 0.01f);
    // A step of 0.00001 from the end may move the value by no more than 0.01, which still admits
    // the steep curves.
    EXPECT_NEAR(Easing::Evaluate(e, 1 - 1e-5f), 1.f, 0.01f);
    // Outside [0, 1] the ends hold.
    EXPECT_EQ(Easing::Evaluate(e, -0.5f), 0.f);
    EXPECT_EQ(Easing::Evaluate(e, 2.f), 1.f);
  }
}

// The values follow from the formulas. OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, InCirc at 0.6 is 1
// - sqrt(1 - 0.36) = 0.2, and OutBounce first touches 1 at 1 / 2.75.
TEST(Easing, KnownValuesInside) {
  struct Case {
    Ease ease;
    float t, expected;
  } cases[] = {
      {Ease::Linear, 0.3f, 0.3f},        {Ease::InQuad, 0.5f, 0.25f},        {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},  {Ease::InCubic, 0.5f, 0.125f},      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InQuart, 0.5f, 0.0625f},    {Ease::InQuint, 0.5f, 0.03125f},    {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::OutSine, 0.5f, std::sqrt(0.5f)}, {Ease::InExpo, 0.5f, 1.f / 32}, {Ease::OutExpo, 0.5f, 1 - 1.f / 32},
      {Ease::InOutExpo, 0.5f, 0.5f},     {Ease::InCirc, 0.6f, 0.2f},         {Ease::OutCirc, 0.4f, 0.8f},
      {Ease::OutBounce, 1 / 2.75f, 1.f}, {Ease::InOutBounce, 0.5f, 0.5f},    {Ease::InOutElastic, 0.5f, 0.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Easing::Name(c.ease));
    EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5f);
  }
  // Back curves overshoot: below 0 early on the way in, above 1 on the way out.
  EXPECT_LT(Easing::Evaluate(Ease::InBack, 0.2f), 0.f);
  EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.8f), 1.f);
  // The elastic curve swings past its target early, so a caller must not assume that results stay
  // within [0, 1].
  EXPECT_GT(Easing::Evaluate(Ease::OutElastic, 0.1f), 1.f);
}

// First a round trip through each curve's own name, then other spellings: letter case, underscores
// and a leading "ease" make no difference.
TEST(Easing, ParsesNamesInAnyCase) {
  for (int i = 0; i < Easing::kCount; ++i) {
    const Ease e = static_cast<Ease>(i);
    Ease parsed = Ease::Linear;
    ASSERT_TRUE(Easing::Parse(Easing::Name(e), parsed)) << Easing::Name(e);
    EXPECT_EQ(parsed, e);
  }
  struct Case {
    const char* text;
    Ease expected;
  } cases[] = {{"easeInOutSine", Ease::InOutSine}, {"EASEOUTEXPO", Ease::OutExpo}, {"linear", Ease::Linear},
               {"easeLinear", Ease::Linear},      {"outquad", Ease::OutQuad},      {"ease_in_out_back", Ease::InOutBack}};
  for (const auto& c : cases) {
    Ease parsed = Ease::Linear;
    EXPECT_TRUE(Easing::Parse(c.text, parsed)) << c.text;
    EXPECT_EQ(parsed, c.expected) << c.text;
  }
  // A failed parse must leave the output alone, so a caller can put its default there first.
  // "Sine" lacks a direction and "InOutSines" has a letter too many, so the whole name has to
  // match.
  Ease untouched = Ease::InQuad;
  for (const char* bad : {"", "ease", "spring", "InOutSines", "Sine"}) EXPECT_FALSE(Easing::Parse(bad, untouched)) << bad;
  EXPECT_EQ(untouched, Ease::InQuad);
}

// The points turn corners and rise at the end, so uneven speed would show. The straight legs
// measure 2, 2 and sqrt(5), the lower bound for the length at the end.
TEST(TweenPath, PassesThroughEveryPointAtConstantSpeed) {
  const std::vector<Vec3> pts = {{0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {4, 1, 2}};
  TweenPath path(pts, 20);
  for (size_t i = 0; i < pts.size(); ++i) {
    // Points are not evenly spread over the fraction, so FractionAtPoint() tells where each one
    // lies.
    const Vec3 p = path.PointAt(path.FractionAtPoint(i));
    EXPECT_NEAR(glm::length(p - pts[i]), 0.f, 1e-4f) << "point " << i;
  }
  // Equal steps of the fraction cover nearly equal distances.
  float minStep = 1e9f, maxStep = 0;
  Vec3 prev = path.PointAt(0);
  for (int k = 1; k <= 100; ++k) {
    const Vec3 p = path.PointAt(k / 100.f);
    const float d = glm::length(p - prev);
    minStep = std::min(minStep, d);
    maxStep = std::max(maxStep, d);
    prev = p;
  }
  // The distances are straight chords between samples, which cut the bends slightly short, so the
  // longest may exceed the shortest by up to 15 percent.
  EXPECT_LT(maxStep / minStep, 1.15f);
  // A curve through the points is at least as long as the straight legs between them.
  EXPECT_GE(path.length(), 4 + std::sqrt(5.f) - 1e-3f);
}

// With two points there is nothing to bend towards: the fraction maps straight to x, so 0.25 gives
// 1 + 2 * 0.25 = 1.5, and y and z stay at 1.
TEST(TweenPath, TwoPointsMakeAStraightLine) {
  TweenPath path({{1, 1, 1}, {3, 1, 1}}, 10);
  for (float f : {0.f, 0.25f, 0.5f, 0.9f, 1.f}) {
    const Vec3 p = path.PointAt(f);
    EXPECT_NEAR(p.x, 1 + 2 * f, 1e-4f);
    EXPECT_NEAR(p.y, 1, 1e-5f);
    EXPECT_NEAR(p.z, 1, 1e-5f);
  }
  EXPECT_NEAR(path.length(), 2.f, 1e-4f);
}
