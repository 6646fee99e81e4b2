/*
 * Drives buttons, a slider and a toggle through whole frames and checks the values, selection,
 * callbacks and draw commands that result. Several tests write to the fixture's scripted input and
 * call Step; the last two set the event system's source to null, so what they inject into
 * InputState takes the engine's own path. A held direction stays on between frames, so the tests
 * put it back to zero for a frame before a new key press.
 */
#include <gtest/gtest.h>

#include <functional>

#include "UiTestScene.h"
#include "engine/input/InputState.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiDrawList.h"

using namespace engine;
using uitest::UiScene;

namespace {
// The track is 200 units wide, so a press at x stands for (x - left) / 200 of the range. The fill
// starts with no size, as the slider stretches it through its anchors.
Slider* MakeSlider(UiScene& s, float x, float y) {
  Image* track = s.ImageBox("Track", nullptr, x, y, 200, 20);
  auto* fill = s.Box("Fill", track->gameObject(), 0, 0, 0, 0)->GetComponent<RectTransform>();
  auto* slider = track->gameObject()->AddComponent<Slider>();
  slider->fillRect = fill;
  return slider;
}
}  // namespace

TEST_F(UiScene, SliderStepsWithKeysAndRoundsWholeNumbers) {
  Slider* slider = MakeSlider(*this, 100, 100);
  std::vector<float> changes;
  slider->onValueChanged.Add([&](float v) { changes.push_back(v); });
  // Direction keys go to the selected object, so the slider must be selected before the first
  // step.
  events->SetSelectedGameObject(slider->gameObject());
  input.move = {1, 0};
  Step();  // first press moves at once
  // Without whole numbers a step is a tenth of the range, here 0.1 of 0 to 1.
  EXPECT_FLOAT_EQ(slider->value(), 0.1f);
  Step();  // held: waits for the repeat delay
  EXPECT_FLOAT_EQ(slider->value(), 0.1f);
  // A frame at rest ends the hold, so the next direction counts as a new press and acts at once.
  input.move = {0, 0};
  Step();
  input.move = {-1, 0};
  Step();
  Step();
  // The first of the two frames steps from 0.1 back to 0, and the second is still inside the
  // repeat delay.
  EXPECT_NEAR(slider->value(), 0.f, 1e-6);
  // The fill follows the value.
  slider->setValue(0.5f);
  // Read without a Step in between, so setValue itself moves the fill: half of the 200 unit track.
  EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 0.5f);
  // Whole numbers: a step of one and rounded drags.
  slider->wholeNumbers = true;
  slider->maxValue = 4;
  // Sets the starting point without adding an entry to `changes`.
  slider->SetValueWithoutNotify(1);
  input.move = {0, 0};
  Step();
  input.move = {1, 0};
  Step();
  // From 1 to 2: a tenth of the range would be just 0.4, so whole numbers use a step of one
  // instead.
  EXPECT_FLOAT_EQ(slider->value(), 2.f);
  input.move = {0, 0};
  input.mousePosition = {100 + 200 * 0.6f, 110};  // 2.4 of 4
  input.mouseButtons[0] = true;
  Step();
  EXPECT_FLOAT_EQ(slider->value(), 2.f);
  // x is 280, which is 0.9 of the track and 3.6 of 4, so it rounds up to 4.
  input.mousePosition = {100 + 200 * 0.9f, 110};  // drags from the first pixel: no threshold
  Step();
  EXPECT_FLOAT_EQ(slider->value(), 4.f);
  EXPECT_EQ(changes.back(), 4.f);
}

TEST_F(UiScene, NavigationMovesSelectionAndSubmitClicks) {
  auto* left = ImageBox("Left", nullptr, 0, 0, 100, 100)->gameObject()->AddComponent<Button>();
  auto* right = ImageBox("Right", nullptr, 300, 0, 100, 100)->gameObject()->AddComponent<Button>();
  auto* up = ImageBox("Up", nullptr, 0, 300, 100, 100)->gameObject()->AddComponent<Button>();
  int rightClicks = 0;
  right->onClick.Add([&] { ++rightClicks; });
  // This is a fallback and not a selection: the first direction press just puts the focus here and
  // does not go on to the right button.
  events->firstSelectedGameObject = left->gameObject();
  input.move = {1, 0};
  Step();  // nothing selected yet: the first selected object takes the focus
  EXPECT_EQ(events->currentSelectedGameObject(), left->gameObject());
  input.move = {0, 0};
  Step();
  input.move = {1, 0};
  Step();
  EXPECT_EQ(events->currentSelectedGameObject(), right->gameObject());
  EXPECT_EQ(right->currentSelectionState(), Selectable::SelectionState::Selected);
  EXPECT_EQ(left->currentSelectionState(), Selectable::SelectionState::Normal);
  input.move = {0, 0};
  // Step clears submit after the frame, so this gives one click however many frames follow.
  input.submit = true;
  Step();
  EXPECT_EQ(rightClicks, 1);
  // Up from the right button reaches the one above the left button.
  input.move = {0, 1};
  Step();
  // Seen from Right's centre at (350, 50), Up at (50, 350) lies diagonally above, while Left at
  // (50, 50) is level with it and so is no candidate for an upward move.
  EXPECT_EQ(events->currentSelectedGameObject(), up->gameObject());
  // A press elsewhere drops the selection.
  input.move = {0, 0};
  // (700, 500) is outside all three boxes, so the press lands on nothing.
  MouseDown(700, 500);
  MouseUp(700, 500);
  EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
}

TEST_F(UiScene, ToggleFlipsOnClickAndShowsItsCheckMark) {
  Image* box = ImageBox("Box", nullptr, 0, 0, 50, 50);
  Image* check = ImageBox("Check", box->gameObject(), 10, 10, 30, 30);
  // The mark covers 10 to 40, so the clicks at (20, 20) fall inside it too; with raycasts off they
  // hit the box.
  check->raycastTarget = false;
  auto* toggle = box->gameObject()->AddComponent<Toggle>();
  toggle->graphic = check;
  std::vector<bool> changes;
  toggle->onValueChanged.Add([&](bool on) { changes.push_back(on); });
  Step();
  // A toggle that is off hides its mark by disabling the graphic. This first frame reports no
  // change, as the final list has entries for the two clicks alone.
  EXPECT_FALSE(check->enabled());
  MouseDown(20, 20);
  MouseUp(20, 20);
  EXPECT_TRUE(toggle->isOn());
  EXPECT_TRUE(check->enabled());
  MouseDown(20, 20);
  MouseUp(20, 20);
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(UiScene, DrawOrderFollowsSiblingsAndGroupsFade) {
  Image* back = ImageBox("Back", nullptr, 0, 0, 100, 100);
  Image* front = ImageBox("Front", nullptr, 0, 0, 100, 100);
  front->color = Color(1, 0, 0, 1);
  // The group's alpha multiplies the image's own: 1 times 0.5 gives 0.5, and red, green and blue
  // stay as they are.
  front->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
  // No frame runs in this test, so layout is updated by hand before the draw list is filled.
  Canvas::UpdateAllLayouts();
  UiDrawList list;
  canvas->Populate(list);
  // One command per image, in drawing order: a later sibling comes later and so covers the earlier
  // one.
  ASSERT_EQ(list.commands.size(), 2u);
  EXPECT_EQ(list.commands[0].color, Color(1, 1, 1, 1));
  EXPECT_EQ(list.commands[1].color, Color(1, 0, 0, 0.5f));
  back->transform()->SetAsLastSibling();
  list.Clear();
  canvas->Populate(list);
  // Back is now the last sibling, so its plain white moves to the second place.
  EXPECT_EQ(list.commands[1].color, Color(1, 1, 1, 1));
}

TEST_F(UiScene, EngineInputDrivesTheEventSystem) {
  // Through the engine's own input, as the game runs: the mouse and two fingers.
  events->inputSource = nullptr;
  InputState& in = InputState::Get();
  // The mouse now also acts as a finger, so one press could reach the button by two ways.
  in.simulateTouchWithMouse = true;
  int clicksA = 0, clicksB = 0;
  auto* a = ImageBox("A", nullptr, 0, 0, 200, 200)->gameObject()->AddComponent<Button>();
  auto* b = ImageBox("B", nullptr, 400, 0, 200, 200)->gameObject()->AddComponent<Button>();
  a->onClick.Add([&] { ++clicksA; });
  b->onClick.Add([&] { ++clicksB; });
  in.InjectMouseMove({100, 100});
  in.InjectMouseButton(0, true);
  Step();
  in.InjectMouseButton(0, false);
  Step();
  EXPECT_EQ(clicksA, 1);  // the mouse acting as finger -1 does not click twice
  in.InjectFingerDown(0, {50, 50});
  in.InjectFingerDown(1, {450, 50});
  // Both fingers go down in the same frame, one inside A and one inside B, which spans 400 to 600,
  // and each has to keep its own press.
  Step();
  in.InjectFingerUp(0);
  in.InjectFingerUp(1);
  Step();
  // One click from the mouse and one from finger 0; finger 1 gives B its single click.
  EXPECT_EQ(clicksA, 2);
  EXPECT_EQ(clicksB, 1);
}

TEST_F(UiScene, PressAndReleaseWithinOneFrameStillClick) {
  // A fast tap or a touchpad click lands both edges between two frames: the button is
  // not held in any frame, yet the click must arrive once, for the mouse and a finger.
  events->inputSource = nullptr;
  InputState& in = InputState::Get();
  // Switched on so that a mouse click counted again as a finger would give 2 where 1 is expected.
  in.simulateTouchWithMouse = true;
  int clicks = 0;
  auto* button = ImageBox("A", nullptr, 0, 0, 200, 200)->gameObject()->AddComponent<Button>();
  button->onClick.Add([&] { ++clicks; });
  using Frame = std::function<void()>;
  struct Case {
    const char* name;
    // Each entry injects its input just before one Step. The empty ones are frames without new
    // input, in which a late or repeated click would still be counted.
    std::vector<Frame> frames;
    int clicks;
  };
  const Vec2 over{100, 100}, away{600, 600};
  const std::vector<Case> cases = {
      {"mouse down and up in one frame", {[&] { in.InjectMouseMove(over); in.InjectMouseButton(0, true); in.InjectMouseButton(0, false); }, [] {}}, 1},
      {"mouse held across frames, as before",
       {[&] { in.InjectMouseMove(over); in.InjectMouseButton(0, true); }, [] {}, [&] { in.InjectMouseButton(0, false); }, [] {}},
       1},
      {"instant mouse click away from the button", {[&] { in.InjectMouseMove(away); in.InjectMouseButton(0, true); in.InjectMouseButton(0, false); }, [] {}}, 0},
      {"instant right-button click", {[&] { in.InjectMouseMove(over); in.InjectMouseButton(1, true); in.InjectMouseButton(1, false); }, [] {}}, 0},
      {"finger down and up in one frame", {[&] { in.InjectFingerDown(3, over); in.InjectFingerUp(3); }, [] {}, [] {}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one button and one input state, so the count restarts here, and each case
    // has to release what it pressed.
    clicks = 0;
    for (const Frame& f : c.frames) {
      f();
      Step();
    }
    // Compared after the idle frames as well. The right-button case expects 0 because that button
    // does not click.
    EXPECT_EQ(clicks, c.clicks);
  }
}
