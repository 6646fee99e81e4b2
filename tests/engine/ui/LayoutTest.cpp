#include <gtest/gtest.h>

#include <cmath>

#include "UiTestScene.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiFont.h"

using namespace engine;
using uitest::UiScene;

TEST(CanvasScalerMath, ScalesForPhonesAndDesktops) {
  using M = CanvasScaler::ScreenMatchMode;
  struct Case {
    Vec2 screen;
    M mode;
    float match;
    float expected;
  };
  const Vec2 ref(1280, 720);
  const Case cases[] = {
      {{1280, 720}, M::MatchWidthOrHeight, 0.5f, 1.f},
      {{2560, 1440}, M::MatchWidthOrHeight, 0.5f, 2.f},
      {{1920, 1080}, M::MatchWidthOrHeight, 0.5f, 1.5f},
      // A phone in portrait: width 0.5625 of the reference, height 1.78 of it.
      {{720, 1280}, M::MatchWidthOrHeight, 0.f, 0.5625f},
      {{720, 1280}, M::MatchWidthOrHeight, 1.f, 1280.f / 720.f},
      {{720, 1280}, M::MatchWidthOrHeight, 0.5f, 1.f},  // log blend: sqrt(0.5625 * 1.78)
      {{2400, 1080}, M::MatchWidthOrHeight, 1.f, 1.5f},  // a wide phone in landscape follows its height
      {{720, 1280}, M::Expand, 0.f, 0.5625f},
      {{720, 1280}, M::Shrink, 0.f, 1280.f / 720.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " mode " << int(c.mode) << " match " << c.match);
    EXPECT_NEAR(CanvasScaler::ComputeScale(c.screen, ref, c.mode, c.match), c.expected, 1e-4);
  }
}

TEST_F(UiScene, OverlayCanvasPutsUiUnitsOnScreenPixels) {
  Platform::setScreenSize(720, 1280);
  auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
  scaler->referenceResolution = {1280, 720};
  scaler->matchWidthOrHeight = 0.f;  // 0.5625 pixels per unit

  // A 200x100 badge in the top-right corner, 20 units in from both edges.
  auto* badge = GameObject::Create("Badge");
  badge->transform()->SetParent(canvas->transform(), false);
  auto* rt = badge->AddComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = rt->pivot = Vec2(1.f);
  rt->sizeDelta = {200, 100};
  rt->setAnchoredPosition({-20, -20});
  // A full-screen backdrop.
  auto* back = GameObject::Create("Back");
  back->transform()->SetParent(canvas->transform(), false);
  auto* full = back->AddComponent<RectTransform>();
  full->Stretch();

  Canvas::UpdateAllLayouts();
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5625f);
  UiRect b = rt->worldRect();
  EXPECT_NEAR(b.xMax(), 720 - 20 * 0.5625f, 1e-3);
  EXPECT_NEAR(b.yMax(), 1280 - 20 * 0.5625f, 1e-3);
  EXPECT_NEAR(b.width, 200 * 0.5625f, 1e-3);
  EXPECT_NEAR(b.height, 100 * 0.5625f, 1e-3);
  UiRect f = full->worldRect();
  EXPECT_NEAR(f.x, 0, 1e-3);
  EXPECT_NEAR(f.y, 0, 1e-3);
  EXPECT_NEAR(f.width, 720, 1e-3);
  EXPECT_NEAR(f.height, 1280, 1e-3);

  // Turning the phone keeps the badge in its corner.
  Platform::setScreenSize(1280, 720);
  Canvas::UpdateAllLayouts();
  b = rt->worldRect();
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.f);
  EXPECT_NEAR(b.xMax(), 1260, 1e-3);
  EXPECT_NEAR(b.yMax(), 700, 1e-3);
}

TEST_F(UiScene, MovingTheTransformMovesTheAnchoredPosition) {
  Image* knob = ImageBox("Knob", nullptr, 100, 100, 50, 50);
  RectTransform* rt = knob->rectTransform();
  Canvas::UpdateAllLayouts();
  EXPECT_EQ(rt->transform()->position(), Vec3(100, 100, 0));  // world = screen pixels at scale 1
  // Code places the knob where the finger is, as a thumbstick does.
  knob->transform()->setPosition({130, 90, 0});
  EXPECT_EQ(rt->anchoredPosition(), Vec2(130, 90));
  Canvas::UpdateAllLayouts();
  EXPECT_EQ(knob->transform()->position(), Vec3(130, 90, 0));
  // The layout, not the old Transform value, wins after a new anchored position.
  rt->setAnchoredPosition({10, 20});
  EXPECT_EQ(knob->transform()->position(), Vec3(10, 20, 0));
}

TEST_F(UiScene, PivotAnchorsAndRotationShapeTheWorldRect) {
  auto* panel = Box("Panel", nullptr, 0, 0, 400, 300);  // bottom-left quarter-ish
  auto* child = GameObject::Create("Child");
  child->transform()->SetParent(panel->transform(), false);
  auto* rt = child->AddComponent<RectTransform>();
  rt->anchorMin = {0.25f, 0.5f};
  rt->anchorMax = {0.75f, 0.5f};  // stretches over the middle half horizontally
  rt->pivot = {0.5f, 0.5f};
  rt->sizeDelta = {-20, 40};
  rt->setAnchoredPosition({0, 10});
  Canvas::UpdateAllLayouts();
  EXPECT_EQ(rt->rect(), UiRect(-90, -20, 180, 40));
  UiRect w = rt->worldRect();
  EXPECT_NEAR(w.x, 110, 1e-3);
  EXPECT_NEAR(w.y, 140, 1e-3);
  // A quarter turn swaps the extents about the pivot.
  child->transform()->setLocalEulerAngles({0, 0, 90});
  w = rt->worldRect();
  EXPECT_NEAR(w.width, 40, 1e-3);
  EXPECT_NEAR(w.height, 180, 1e-3);
  EXPECT_NEAR(w.center().x, 200, 1e-3);
  EXPECT_NEAR(w.center().y, 160, 1e-3);
}

TEST(TextLayoutTest, WrapsAtSpacesAndAligns) {
  const UiFont& font = UiFont::Get();
  ASSERT_TRUE(font.loaded()) << font.path();
  float space = font.MeasureWidth("Roll the ball", 30);
  // Room for "Roll the ball" but not for the next word.
  auto lines = TextLayout::BreakLines(font, "Roll the ball home", 30, space + 5, true);
  EXPECT_EQ(lines, (std::vector<std::string>{"Roll the ball", "home"}));
  lines = TextLayout::BreakLines(font, "Roll the ball home", 30, space + 5, false);
  EXPECT_EQ(lines.size(), 1u);
  lines = TextLayout::BreakLines(font, "one\ntwo", 30, 1000, true);
  EXPECT_EQ(lines, (std::vector<std::string>{"one", "two"}));
  // A word wider than the box is cut between letters rather than overflowing.
  lines = TextLayout::BreakLines(font, "Antigravidade", 30, font.MeasureWidth("Anti", 30) + 1, true);
  EXPECT_GT(lines.size(), 2u);
  for (auto& l : lines) EXPECT_LE(font.MeasureWidth(l, 30), font.MeasureWidth("Anti", 30) + 1) << l;

  UiRect box(0, 0, 400, 100);
  TextLayout centered = TextLayout::Layout(font, "05", 40, box, TextAnchor::MiddleCenter, true);
  ASSERT_EQ(centered.lines.size(), 1u);
  EXPECT_NEAR(centered.lines[0].origin.x + centered.lines[0].width / 2, 200, 0.5);
  TextLayout right = TextLayout::Layout(font, "05", 40, box, TextAnchor::UpperRight, true);
  EXPECT_NEAR(right.lines[0].origin.x + right.lines[0].width, 400, 0.5);
  EXPECT_NEAR(right.lines[0].origin.y, 100 - font.Ascent(40), 0.5);
}
