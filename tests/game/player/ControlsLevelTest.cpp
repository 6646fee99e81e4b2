// Each scheme driven by a scripted input timeline in the controls fixture level, and the
// keyboard scheme in the gameplay fixture level through its real countdown.
#include "../flow/FlowFixture.h"
#include "ControlsFixture.h"
#include "engine/input/InputScript.h"

using namespace controlstest;

TEST_F(ControlsFixture, ScriptedInputRollsTheBallTheWayItPoints) {
  struct Case {
    ControllerType type;
    bool phone;
    const char* timeline;
    Vec2 direction;  // on the floor: x right, z forward
    bool jumps;
  } cases[] = {
      {ControllerType::Keyboard, false, "keyboard.json", {1, 0}, true},
      {ControllerType::Tilt, false, "tilt-desktop.json", {0, 1}, false},
      {ControllerType::Tilt, true, "tilt-phone.json", {-1, 0}, false},
      {ControllerType::Analogic, true, "stick.json", {0.70710677f, -0.70710677f}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.timeline);
    Platform::setKind(c.phone ? PlatformKind::Mobile : PlatformKind::Desktop);
    Load(c.type);
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.Load(std::string(TILTRUN_FIXTURES) + "/controls/input/" + c.timeline, error)) << error;
    script.Attach(*rt);
    const Vec3 start = ball()->transform()->position();
    float highest = start.y;
    for (int f = 0; f < 75; ++f) {
      Frames(1);
      highest = std::max(highest, ball()->transform()->position().y);
    }
    const Vec3 moved = ball()->transform()->position() - start;
    const Vec2 onFloor(moved.x, moved.z);
    EXPECT_GT(glm::length(onFloor), 1.f);
    EXPECT_GT(glm::dot(glm::normalize(onFloor), c.direction), 0.97f) << onFloor.x << ", " << onFloor.y;
    EXPECT_EQ(highest > start.y + 0.5f, c.jumps) << highest;
    // The level camera keeps 14 units behind along z.
    EXPECT_NEAR(Find("Main Camera")->transform()->position().z, ball()->transform()->position().z - 14.f, 1e-3f);
    InputState::Get().InjectReleaseAll();
  }
}

namespace flowtest {

TEST_F(FlowFixture, KeysWaitForTheCountdownInTheGameplayLevel) {
  Load();
  GameObject::Create("Controls")->AddComponent<KeyboardController>();
  InputState::Get().InjectKey(KeyCode::RightArrow, true);
  const float startX = ball()->transform()->position().x;
  Until([&] { return gm()->state() == GameState::Running; });
  ASSERT_EQ(gm()->state(), GameState::Running);
  EXPECT_NEAR(ball()->transform()->position().x, startX, 0.01f);  // three seconds of held key: nothing
  Seconds(1.0);
  EXPECT_GT(ball()->transform()->position().x, startX + 0.5f);
  InputState::Get().InjectReleaseAll();
}

}  // namespace flowtest
