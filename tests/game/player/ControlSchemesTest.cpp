#include <cmath>

#include "ControlsFixture.h"
#include "engine/core/Log.h"

using namespace controlstest;

namespace {
void ExpectVec(const Vec3& got, const Vec3& want, float tol = 1e-4f) {
  EXPECT_NEAR(got.x, want.x, tol) << "x";
  EXPECT_NEAR(got.y, want.y, tol) << "y";
  EXPECT_NEAR(got.z, want.z, tol) << "z";
}
}  // namespace

TEST_F(ControlsFixture, TiltTurnsRawTiltIntoMovesOnBothPlatforms) {
  struct Case {
    bool phone;
    float threshold, sensibility, rawH, rawV;
    float h, v;
    float deadZone = 0.f;
  } cases[] = {
      {false, 0.2f, 1.f, 0.f, 0.35f, 0.f, 0.3f},    // 0.15 is past 0.1: doubled
      {false, 0.2f, 1.f, 0.f, 0.25f, 0.f, 0.05f},   // 0.05: as it is
      {false, 0.2f, 1.f, 0.f, -0.5f, 0.f, -0.7f},   // backwards: never boosted
      {false, 0.f, 1.5f, 0.4f, 0.f, 0.6f, 0.f},     // sensitivity on the sideways tilt
      {true, 0.2f, 1.f, 0.f, 0.35f, 0.f, 0.3f},
      {true, 0.2f, 1.f, 0.f, 0.25f, 0.f, 0.05f},
      {true, 0.2f, 1.f, 0.f, -0.5f, 0.f, -0.7f},
      {true, 0.1f, 2.f, -0.3f, 0.1f, -0.6f, 0.f},
      // The dead zone: nothing inside it, a rise from its edge, the forward boost after it.
      {true, 0.f, 1.f, 0.05f, 0.05f, 0.f, 0.f, 0.1f},
      {true, 0.f, 1.f, 0.6f, 0.f, 0.5f / 0.9f, 0.f, 0.1f},
      {false, 0.f, 1.f, 0.f, 0.3f, 0.f, 0.25f, 0.2f},
      {true, 0.f, 2.f, 0.1f, 0.f, 0.f, 0.f, 0.25f},  // 0.2 after the sensitivity: still inside
      // A damaged sensitivity or dead zone reads as the default.
      {true, 0.f, 50.f, 0.4f, 0.f, 0.4f, 0.f},
      {true, 0.f, 1.f, 0.4f, 0.f, 0.4f, 0.f, -3.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.phone ? "phone" : "desktop") << " raw (" << c.rawH << ", " << c.rawV << ")");
    Platform::setKind(c.phone ? PlatformKind::Mobile : PlatformKind::Desktop);
    PlayerPrefs::SetFloat("verticalThreshold", c.threshold);
    PlayerPrefs::SetFloat("tiltSensibility", c.sensibility);
    PlayerPrefs::SetFloat("tiltDeadZone", c.deadZone);
    Load(ControllerType::Tilt);
    auto& in = InputState::Get();
    if (c.phone) {
      in.InjectAcceleration({c.rawH, c.rawV, -0.9f});
      // Off the phone the axes would say otherwise: the phone must not read them.
      in.InjectAxisOverride("Vertical", 0.9f);
    } else {
      in.InjectAxisOverride("Horizontal", c.rawH);
      in.InjectAxisOverride("Vertical", c.rawV);
      in.InjectAcceleration({0.9f, 0.9f, -0.1f});
    }
    Frames(1);
    EXPECT_NEAR(tilt()->horizontalTilt(), c.h, 1e-5f);
    EXPECT_NEAR(tilt()->verticalTilt(), c.v, 1e-5f);
    ExpectVec(moveGiven(), {c.h, 0, c.v}, 1e-5f);
    in.InjectAxisOverride("Horizontal", std::nullopt);
    in.InjectAxisOverride("Vertical", std::nullopt);
    in.InjectAcceleration({0, 0, 0});
  }
}

TEST_F(ControlsFixture, CalibrateMakesTheCurrentPitchNeutralStoresAndPublishes) {
  Platform::setKind(PlatformKind::Mobile);
  Load(ControllerType::Tilt);
  InputState::Get().InjectAcceleration({0.f, 0.4f, -0.9f});
  Frames(1);
  EXPECT_NEAR(tilt()->verticalTilt(), 0.8f, 1e-5f);  // neutral 0: 0.4 doubled
  std::vector<std::string> published;
  tilt()->SubscribeAll([&](const std::string& m, const Value& v) { published.push_back(m + "=" + v.dump()); });
  tilt()->Calibrate();
  EXPECT_EQ(published, (std::vector<std::string>{"verticalThreshold=0.4"}));
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("verticalThreshold", -1), 0.4f);
  Frames(1);
  EXPECT_FLOAT_EQ(tilt()->verticalTilt(), 0.f);

  // Off the phone the smoothed vertical axis is the pitch.
  Platform::setKind(PlatformKind::Desktop);
  InputState::Get().InjectAxisOverride("Vertical", 0.25f);
  Frames(1);
  tilt()->Calibrate();
  EXPECT_FLOAT_EQ(tilt()->verticalThreshold(), 0.25f);
  EXPECT_EQ(published.back(), "verticalThreshold=0.25");
  // Calibrate is a command buttons call by name.
  EXPECT_NE(TypeRegistry::Of<TiltController>()->FindCommand("Calibrate"), nullptr);
}

TEST_F(ControlsFixture, TiltPreferencesAreCachedAndOutliveTheSceneThroughTheStore) {
  Load(ControllerType::Tilt);
  Frames(1);
  std::vector<std::string> published;
  tilt()->SubscribeAll([&](const std::string& m, const Value& v) { published.push_back(m + "=" + v.dump()); });
  tilt()->setTiltSensibility(1.5f);
  EXPECT_EQ(published, (std::vector<std::string>{"tiltSensibility=1.5"}));
  // The first read cached the value: a store changed behind its back is not seen.
  EXPECT_FLOAT_EQ(tilt()->verticalThreshold(), 0.f);
  PlayerPrefs::SetFloat("verticalThreshold", 0.3f);
  EXPECT_FLOAT_EQ(tilt()->verticalThreshold(), 0.f);

  ASSERT_TRUE(rt->LoadNow("Controls"));  // the next level: a new component reads the store
  InputState::Get().InjectAxisOverride("Horizontal", 0.5f);
  Frames(1);
  EXPECT_FLOAT_EQ(tilt()->tiltSensibility(), 1.5f);
  EXPECT_FLOAT_EQ(tilt()->verticalThreshold(), 0.3f);
  EXPECT_NEAR(tilt()->horizontalTilt(), 0.75f, 1e-5f);
}

// The gate: keys, tilt and stick reach the ball only while the level runs (or sits in a
// checkpoint) unpaused, and jump taps do nothing otherwise.
TEST_F(ControlsFixture, GateLetsInputThroughOnlyWhileRunningUnpaused) {
  struct Case {
    GameState state;
    bool paused;
    bool open;
  } cases[] = {
      {GameState::Running, false, true},       {GameState::InCheckpoint, false, true}, {GameState::Initializing, false, false},
      {GameState::Restarting, false, false},   {GameState::Gameover, false, false},    {GameState::Running, true, false},
      {GameState::InCheckpoint, true, false},
  };
  for (ControllerType type : {ControllerType::Keyboard, ControllerType::Tilt, ControllerType::Analogic}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << EnumName(type) << " in " << static_cast<int>(c.state) << (c.paused ? " paused" : ""));
      Load(type, true, c.state);
      manager->paused = c.paused;
      Frames(5);  // settle on the floor
      auto& in = InputState::Get();
      // Each scheme's input, pointing right.
      if (type == ControllerType::Keyboard) in.InjectKey(KeyCode::RightArrow, true);
      if (type == ControllerType::Tilt) in.InjectAxisOverride("Horizontal", 0.8f);
      if (type == ControllerType::Analogic) {
        in.InjectFingerDown(1, kKnobRest);
        Frames(1);
        in.InjectFingerMove(1, kKnobRest + Vec2(60, 0));
        Frames(1);  // the stick value is taken at the next update
      }
      Frames(1);
      const BallController* scheme = type == ControllerType::Keyboard ? static_cast<BallController*>(keyboard())
                                     : type == ControllerType::Tilt   ? static_cast<BallController*>(tilt())
                                                                      : static_cast<BallController*>(stick());
      EXPECT_EQ(scheme->canControl(), c.open);
      EXPECT_EQ(moveGiven().x > 0.5f, c.open) << moveGiven().x;
      if (type == ControllerType::Analogic) {
        // The knob follows the finger whatever the gate says.
        EXPECT_NEAR(knob()->position().x, kKnobRest.x + 60, 1e-3f);
        in.InjectFingerUp(1);
        Frames(1);
      }
      in.InjectReleaseAll();
      in.InjectAxisOverride("Horizontal", std::nullopt);
      // A jump: Space for the keys, a tap on the jump area for the screen schemes.
      if (type == ControllerType::Keyboard)
        in.InjectKey(KeyCode::Space, true);
      else
        in.InjectFingerDown(2, kJumpPoint);
      Frames(3);
      EXPECT_EQ(BallVelocity().y > 5.f, c.open) << BallVelocity().y;
      in.InjectReleaseAll();
      in.InjectFingerUp(2);
      Frames(1);
    }
  }
}

TEST_F(ControlsFixture, GateWithoutBallOrManager) {
  Load(ControllerType::Keyboard);
  Frames(1);
  EXPECT_TRUE(keyboard()->canControl());  // no level manager: always through
  InputState::Get().InjectKey(KeyCode::UpArrow, true);
  Frames(1);
  ExpectVec(moveGiven(), {0, 0, 1});
  DestroyImmediate(Find("Ball"));
  Frames(1);  // no ball: nothing to drive, nothing fails
  EXPECT_FALSE(keyboard()->canControl());
}

TEST_F(ControlsFixture, ThumbstickDragOf250PixelsStopsAtTheRangeAndSpringsBack) {
  Load(ControllerType::Analogic);
  Frames(1);
  ExpectVec(stick()->startPosition, {kKnobRest.x, kKnobRest.y, knob()->position().z});
  auto& in = InputState::Get();
  in.InjectFingerDown(0, kKnobRest);
  Frames(1);
  in.InjectFingerMove(0, kKnobRest + Vec2(120, 0));
  Frames(1);
  in.InjectFingerMove(0, kKnobRest + Vec2(250, 0));
  Frames(1);
  EXPECT_NEAR(knob()->position().x, kKnobRest.x + 100, 1e-3f);
  EXPECT_NEAR(knob()->position().y, kKnobRest.y, 1e-3f);
  EXPECT_NEAR(stick()->axis().x, 1.f, 1e-5f);
  EXPECT_NEAR(stick()->axis().y, 0.f, 1e-5f);
  ExpectVec(moveGiven(), {1, 0, 0});
  // The indicator sits on the knob, points at the finger and its piece has slid out.
  Frames(6);
  EXPECT_NEAR(shadow()->position().x, kKnobRest.x + 100, 1e-3f);
  EXPECT_NEAR(DeltaAngle(shadow()->eulerAngles().z, 0.f), 0.f, 1e-3f);
  EXPECT_NEAR(shadow()->GetChild(0)->localPosition().x, 5.4f, 1e-4f);

  // Up and to the left: the direction keeps the length at most 1.
  in.InjectFingerMove(0, kKnobRest + Vec2(-30, 30));
  Frames(1);
  EXPECT_NEAR(stick()->axis().x, -0.3f, 1e-5f);
  EXPECT_NEAR(stick()->axis().y, 0.3f, 1e-5f);
  EXPECT_NEAR(DeltaAngle(shadow()->eulerAngles().z, 135.f), 0.f, 1e-2f);

  // Release: the stick value drops at once; the knob is back 0.1 s later, on real time
  // (a pause that stops the clock does not hold it out).
  Time::setTimeScale(0.f);
  in.InjectFingerUp(0);
  Frames(1);
  EXPECT_EQ(stick()->axis(), Vec2(0.f));
  EXPECT_GT(glm::distance(Vec2(knob()->position()), kKnobRest), 1.f);
  Frames(5);
  EXPECT_NEAR(glm::distance(Vec2(knob()->position()), kKnobRest), 0.f, 1e-3f);
  Time::setTimeScale(1.f);
  Frames(6);  // the indicator returns on game time
  EXPECT_NEAR(glm::distance(Vec2(shadow()->position()), kKnobRest), 0.f, 1e-3f);
  EXPECT_NEAR(shadow()->GetChild(0)->localPosition().x, 0.f, 1e-4f);
}

TEST_F(ControlsFixture, OnlyDragsThatStartOnTheKnobMoveTheStick) {
  Load(ControllerType::Analogic);
  Frames(1);
  auto& in = InputState::Get();
  in.InjectFingerDown(0, kJumpPoint);  // the jump area
  Frames(1);
  in.InjectFingerMove(0, kJumpPoint + Vec2(-400, 0));
  Frames(1);
  in.InjectFingerMove(0, kKnobRest);  // across the knob and on
  Frames(1);
  EXPECT_EQ(stick()->axis(), Vec2(0.f));
  EXPECT_NEAR(glm::distance(Vec2(knob()->position()), kKnobRest), 0.f, 1e-4f);
  EXPECT_GT(BallVelocity().y, 5.f);  // the press itself jumped
  // Two fingers at once: one holds the stick, the other taps the jump area.
  in.InjectFingerUp(0);
  Frames(60);
  in.InjectFingerDown(1, kKnobRest);
  Frames(1);
  in.InjectFingerMove(1, kKnobRest + Vec2(0, 80));
  Frames(1);
  in.InjectFingerDown(2, kJumpPoint);
  Frames(2);
  EXPECT_NEAR(stick()->axis().y, 0.8f, 1e-5f);
  EXPECT_GT(BallVelocity().y, 5.f);
}

TEST_F(ControlsFixture, KeyboardSchemeTakesKeysAndAGamepad) {
  Load(ControllerType::Keyboard);
  Frames(5);
  auto& in = InputState::Get();
  struct Case {
    const char* what;
    std::function<void()> press;
    Vec3 move;
  } cases[] = {
      {"right arrow", [&] { in.InjectKey(KeyCode::RightArrow, true); }, {1, 0, 0}},
      {"A", [&] { in.InjectKey(KeyCode::A, true); }, {-1, 0, 0}},
      {"W and D", [&] { in.InjectKey(KeyCode::W, true), in.InjectKey(KeyCode::D, true); }, {0.70710677f, 0, 0.70710677f}},
      {"stick up", [&] { in.InjectGamepadConnected(0, true), in.InjectGamepadAxis(0, GamepadAxis::LeftY, 1.f); }, {0, 0, 1}},
      {"stick half left", [&] { in.InjectGamepadAxis(0, GamepadAxis::LeftX, -0.595f); }, {-0.5f, 0, 0}},
      {"d-pad down", [&] { in.InjectGamepadButton(0, GamepadButton::DPadDown, true); }, {0, 0, -1}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.press();
    Frames(1);
    ExpectVec(moveGiven(), c.move, 1e-4f);
    in.InjectReleaseAll();
    in.InjectGamepadAxis(0, GamepadAxis::LeftX, 0);
    in.InjectGamepadAxis(0, GamepadAxis::LeftY, 0);
    Frames(1);
  }
  // The pad's south button jumps like Space.
  in.InjectGamepadButton(0, GamepadButton::South, true);
  Frames(3);
  EXPECT_GT(BallVelocity().y, 5.f);
}

TEST_F(ControlsFixture, StoredChoiceTurnsOnOneSchemeWithItsElements) {
  LogCapture log;
  struct Case {
    bool phone;
    int stored;  // -1: nothing stored
    ControllerType active;
  } cases[] = {
      {false, -1, ControllerType::Keyboard}, {true, -1, ControllerType::Analogic}, {false, 1, ControllerType::Tilt},
      {true, 2, ControllerType::Keyboard},   {false, 0, ControllerType::Analogic}, {false, 3, ControllerType::Keyboard},
      {true, 3, ControllerType::Analogic},   {false, 9, ControllerType::Keyboard},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.phone ? "phone" : "desktop") << " stored " << c.stored);
    Platform::setKind(c.phone ? PlatformKind::Mobile : PlatformKind::Desktop);
    PlayerPrefs::DeleteKey("controllerType");
    if (c.stored >= 0) PlayerPrefs::SetInt("controllerType", c.stored);
    ASSERT_TRUE(rt->LoadNow("Controls"));
    Frames(1);
    EXPECT_EQ(selector()->activeType(), c.active);
    EXPECT_EQ(keyboard()->enabled(), c.active == ControllerType::Keyboard);
    EXPECT_EQ(tilt()->enabled(), c.active == ControllerType::Tilt);
    EXPECT_EQ(stick()->enabled(), c.active == ControllerType::Analogic);
    EXPECT_EQ(Find("Canvas/TiltUI")->activeSelf(), c.active == ControllerType::Tilt);
    EXPECT_EQ(Find("Canvas/StickUI")->activeSelf(), c.active == ControllerType::Analogic);
  }
  EXPECT_TRUE(log.Contains("\"controllerType\" holds 9", LogLevel::Warning));
  // A wrongly typed value is named as it is stored, not as the -1 a typed read returns.
  log.Clear();
  PlayerPrefs::SetFloat("controllerType", 2.5f);
  ASSERT_TRUE(rt->LoadNow("Controls"));
  Frames(1);
  EXPECT_TRUE(log.Contains("\"controllerType\" holds 2.5 (float)", LogLevel::Warning)) << (log.entries.empty() ? "" : log.entries[0].message);
}
