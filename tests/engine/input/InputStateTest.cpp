/*
 * Feeds input events into the engine and checks what the public queries report once a frame has
 * run. Tests build a Runtime, inject keys, pad state, mouse or finger events through the shared
 * InputState, call Frame and then read Input, since an injected event shows up at the next frame
 * and not at once. The table tests run their rows in order against one Runtime, so a row starts
 * from the state the row before it left. Frame length matters only to the smoothed axes; key and
 * touch results depend on which frame an event falls in.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/InputState.h"

using namespace engine;

namespace {
InputState& In() { return InputState::Get(); }
}  // namespace

// Keys move the smoothed axis at 3 per second towards the raw value. The reversal row shows the
// snap: the axis stands at 0.4 when A goes down, and a plain step of 0.3 would leave it at 0.1,
// but it drops to 0 first and so ends at -0.3. A is still held when D joins it, which makes the
// raw value 0 and brings the axis back to rest.
TEST(InputAxisTest, RisesFallsAndSnapsOnReversal) {
  Runtime rt;
  struct Step {
    const char* what;
    // Key changes made just before the frame; an empty list leaves the held keys as they were.
    std::vector<std::pair<KeyCode, bool>> keys;
    // The smoothed value is a sum of float steps and is compared with a tolerance, while the raw
    // one jumps straight to -1, 0 or 1 and is compared exactly.
    float axis, raw;
  };
  // 0.1 s frames: the smoothed axis moves 0.3 per frame.
  const std::vector<Step> steps = {
      {"press right", {{KeyCode::RightArrow, true}}, 0.3f, 1},
      {"held", {}, 0.6f, 1},
      {"held", {}, 0.9f, 1},
      {"clamps at 1", {}, 1.0f, 1},
      {"release", {{KeyCode::RightArrow, false}}, 0.7f, 0},
      {"falling", {}, 0.4f, 0},
      {"reverse with A: snaps through 0", {{KeyCode::A, true}}, -0.3f, -1},
      {"both directions cancel", {{KeyCode::D, true}}, 0.0f, 0},
      {"rest", {{KeyCode::D, false}, {KeyCode::A, false}}, 0.0f, 0},
  };
  for (const Step& s : steps) {
    for (auto [k, down] : s.keys) In().InjectKey(k, down);
    rt.Frame(0.1);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), s.axis, 1e-4) << s.what;
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), s.raw) << s.what;
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0) << s.what;
  }
  // Half a second would carry the axis 1.5 far, so one long frame must also stop at 1.
  In().InjectKey(KeyCode::W, true);
  rt.Frame(0.5);
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.f);
}

// Stick values skip the smoothing: full deflection reads -1 after a single 0.02 s frame, where a
// key would have moved the axis by only 0.06.
TEST(InputAxisTest, StickFeedsAxesAndOverrideWins) {
  Runtime rt;
  In().InjectGamepadConnected(0, true);
  In().InjectGamepadAxis(0, GamepadAxis::LeftX, 0.1f);  // inside the dead zone
  In().InjectGamepadAxis(0, GamepadAxis::LeftY, -1.f);
  rt.Frame(0.02);
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), -1.f);
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), -1.f);
  // The override wins although the stick is pushed further. Clearing it with nullopt brings back
  // -1 without a new stick event, so the pad's own value must survive underneath.
  In().InjectAxisOverride("Vertical", 0.25f);
  rt.Frame(0.02);
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.25f);
  In().InjectAxisOverride("Vertical", std::nullopt);
  rt.Frame(0.02);
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), -1.f);
}

TEST(InputKeyTest, DownHeldUpAcrossFrames) {
  Runtime rt;
  struct Step {
    // Order counts: down then up inside one frame leaves the key not held, yet reports both edges.
    std::vector<bool> events;  // Space down (true) / up (false), in order, before the frame
    bool held, down, up;
  };
  const std::vector<Step> steps = {
      {{}, false, false, false},
      {{true}, true, true, false},
      {{}, true, false, false},
      {{true}, true, false, false},  // repeat while held is no new press
      {{false}, false, false, true},
      {{}, false, false, false},
      {{true, false}, false, true, true},  // tap inside one frame
      {{}, false, false, false},
  };
  // Down and up are true for one frame each, so the quiet rows after a press, a release and a tap
  // check that the edges are gone again.
  for (size_t i = 0; i < steps.size(); ++i) {
    for (bool d : steps[i].events) In().InjectKey(KeyCode::Space, d);
    rt.Frame(1.0 / 60);
    EXPECT_EQ(Input::GetKey(KeyCode::Space), steps[i].held) << "frame " << i;
    EXPECT_EQ(Input::GetKeyDown(KeyCode::Space), steps[i].down) << "frame " << i;
    EXPECT_EQ(Input::GetKeyUp(KeyCode::Space), steps[i].up) << "frame " << i;
    EXPECT_FALSE(Input::GetKey(KeyCode::G));
  }
}

TEST(InputKeyTest, GamepadSouthActsAsSpaceAndStateWaitsForPollInput) {
  Runtime rt;
  In().InjectGamepadConnected(3, true);
  In().InjectGamepadButton(3, GamepadButton::South, true);
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));  // not before the next frame
  rt.Frame(0.02);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  // Space now has two sources. The pad lets go in the same frame in which the keyboard takes over,
  // so the key stays held and no up edge may appear.
  In().InjectKey(KeyCode::Space, true);
  In().InjectGamepadButton(3, GamepadButton::South, false);
  rt.Frame(0.02);
  EXPECT_TRUE(Input::GetKey(KeyCode::Space));  // the keyboard still holds it
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
  // Ends the keyboard's hold without a key event; it must still be seen as a normal release.
  In().InjectReleaseAll();
  rt.Frame(0.02);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));

  // The pad's choose and back buttons read as the keys the menus answer.
  const struct {
    GamepadButton button;
    KeyCode key;
  } pads[] = {{GamepadButton::South, KeyCode::Return}, {GamepadButton::East, KeyCode::Escape},
              {GamepadButton::Back, KeyCode::Escape}, {GamepadButton::DPadUp, KeyCode::UpArrow}};
  // South already answered as Space above and answers as Return here, so one button can feed
  // several keys. Each button is let go before the next row because East and Back share Escape,
  // which has to be up before Back can raise a fresh key-down.
  for (auto& p : pads) {
    In().InjectGamepadButton(3, p.button, true);
    rt.Frame(0.02);
    EXPECT_TRUE(Input::GetKeyDown(p.key)) << static_cast<int>(p.button);
    In().InjectGamepadButton(3, p.button, false);
    rt.Frame(0.02);
    EXPECT_FALSE(Input::GetKey(p.key)) << static_cast<int>(p.button);
  }
}

// Follows one finger from Began to Ended and compares the polled touch with the notifications. The
// two differ on the last frame: the ended touch is still counted by touchCount, while fingers() is
// already empty when fingerUp runs.
TEST(InputTouchTest, FingerPhasesDeltasAndNotifications) {
  Runtime rt;
  std::vector<std::string> log;
  auto kd = Input::fingerDown.Add([&](const Touch& t) { log.push_back("down" + std::to_string(t.fingerId)); });
  auto kg = Input::fingerDrag.Add([&](const Touch& t) {
    log.push_back("drag" + std::to_string(t.fingerId) + ":" + std::to_string(static_cast<int>(t.deltaPosition.x)));
  });
  auto ku = Input::fingerUp.Add([&](const Touch& t) {
    log.push_back("up" + std::to_string(t.fingerId) + " fingers " + std::to_string(Input::fingers().size()));
  });
  struct Step {
    std::function<void()> act;
    int count;
    TouchPhase phase;
    Vec2 pos, delta;
  };
  // Deltas are measured from the last frame's position, not from the last event: the two moves in
  // the second row take the finger from (100, 50) to (130, 60) and give a single delta of (30,
  // 10).
  const std::vector<Step> steps = {
      {[] { In().InjectFingerDown(4, {100, 50}); }, 1, TouchPhase::Began, {100, 50}, {0, 0}},
      {[] { In().InjectFingerMove(4, {110, 50}); In().InjectFingerMove(4, {130, 60}); }, 1, TouchPhase::Moved, {130, 60}, {30, 10}},
      {[] {}, 1, TouchPhase::Stationary, {130, 60}, {0, 0}},
      {[] { In().InjectFingerUp(4, Vec2(120, 60)); }, 1, TouchPhase::Ended, {120, 60}, {-10, 0}},
      {[] {}, 0, TouchPhase::Began, {}, {}},
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    steps[i].act();
    rt.Frame(0.02);
    ASSERT_EQ(Input::touchCount(), steps[i].count) << "frame " << i;
    // The last row has no touch to fetch, so its phase and positions are fillers.
    if (!steps[i].count) continue;
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, 4);
    EXPECT_EQ(t.phase, steps[i].phase) << "frame " << i;
    EXPECT_EQ(t.position, steps[i].pos) << "frame " << i;
    EXPECT_EQ(t.deltaPosition, steps[i].delta) << "frame " << i;
    // The first finger is the primary pointer.
    EXPECT_EQ(Input::mousePosition(), steps[i].pos);
    // Frames 0 to 2 hold the button; on the Ended frame it already reads as released.
    EXPECT_EQ(Input::GetMouseButton(0), i < 3) << "frame " << i;
  }
  // Drag is raised in each frame the finger is down, the first and the motionless one included,
  // which explains the two zero deltas. The move that comes with the release raises none.
  EXPECT_EQ(log, (std::vector<std::string>{"down4", "drag4:0", "drag4:30", "drag4:0", "up4 fingers 0"}));
  // The handlers refer to the local log, and the events are static and outlive it.
  Input::fingerDown.Remove(kd);
  Input::fingerDrag.Remove(kg);
  Input::fingerUp.Remove(ku);
}

TEST(InputTouchTest, MouseIsFingerMinusOneAndQuickTapsAreKept) {
  Runtime rt;
  In().InjectMouseMove({5, 5});
  In().InjectMouseButton(0, true);
  rt.Frame(0.02);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_TRUE(Input::GetTouch(0).isMouse);
  EXPECT_EQ(Input::GetTouch(0).fingerId, -1);
  // The delta is (8 - 5, 9 - 5) = (3, 4), just as for a real finger.
  In().InjectMouseMove({8, 9});
  rt.Frame(0.02);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(3, 4));
  In().InjectMouseButton(0, false);
  In().InjectFingerDown(0, {1, 1});
  In().InjectFingerUp(0);
  rt.Frame(0.02);
  // The mouse finger ends; the tapped finger begins now and ends next frame.
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));  // the primary button was already down
  // The finger's release arrived before any frame had seen it pressed, so its end is put off to
  // this frame; the tap is thus visible as Began and then Ended before it leaves the list.
  rt.Frame(0.02);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  rt.Frame(0.02);
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST(InputStateTest, NewRuntimeStartsClean) {
  {
    Runtime rt;
    In().InjectKey(KeyCode::Q, true);
    In().InjectAcceleration({0.5f, 0, -1});
    rt.Frame(0.02);
    EXPECT_TRUE(Input::GetKey(KeyCode::Q));
    EXPECT_EQ(Input::acceleration(), Vec3(0.5f, 0, -1));
  }
  // Q was never released and the acceleration never set back, so the values can be clear here only
  // if state does not carry over between Runtimes.
  Runtime rt;
  rt.Frame(0.02);
  EXPECT_FALSE(Input::GetKey(KeyCode::Q));
  EXPECT_EQ(Input::acceleration(), Vec3(0.f));
}
