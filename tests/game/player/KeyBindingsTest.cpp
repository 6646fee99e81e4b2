// The player's keys: rebound keys are stored, survive a restart of the game and drive
// the ball in place of the old ones; the arrows and a pad keep working.
#include "ControlsFixture.h"
#include "engine/input/KeyBindings.h"

using namespace controlstest;

namespace {

class KeyBindingsTest : public ControlsFixture {
 protected:
  // The program's exit and next start: the store is written, a new run reads the file.
  void Restart() {
    PlayerPrefs::Save();
    rt.reset();
    rt = std::make_unique<Runtime>();
    Resources::InstallSceneResolver(*rt);
    rt->SetBuildList({"Controls"});
  }
  void Press(KeyCode key) {
    InputState::Get().InjectKey(key, true);
    Frames(3);
  }
  void ReleaseAll() {
    InputState::Get().InjectReleaseAll();
    Frames(2);
  }
};

TEST_F(KeyBindingsTest, ReboundKeysAreStoredAndDriveTheBallAfterARestart) {
  Load(ControllerType::Keyboard);
  Frames(1);
  KeyBindings::Set(KeyAction::Jump, KeyCode::J);
  KeyBindings::Set(KeyAction::RollForward, KeyCode::I);
  KeyBindings::Set(KeyAction::RollLeft, KeyCode::J);  // taken from jump: jump gets A, the left key's old one
  Restart();
  EXPECT_EQ(PlayerPrefs::GetString("key.rollForward"), "I");
  EXPECT_EQ(PlayerPrefs::GetString("key.rollLeft"), "J");
  EXPECT_EQ(PlayerPrefs::GetString("key.jump"), "A");
  Load(ControllerType::Keyboard);
  Frames(1);

  struct Case {
    KeyCode key;
    Vec3 move;
  } moves[] = {{KeyCode::W, {0, 0, 0}},  {KeyCode::I, {0, 0, 1}},  {KeyCode::UpArrow, {0, 0, 1}},
               {KeyCode::J, {-1, 0, 0}}, {KeyCode::D, {1, 0, 0}},  {KeyCode::LeftArrow, {-1, 0, 0}}};
  for (const auto& c : moves) {
    Press(c.key);
    EXPECT_NEAR(moveGiven().x, c.move.x, 1e-4f) << KeyCodeName(c.key);
    EXPECT_NEAR(moveGiven().z, c.move.z, 1e-4f) << KeyCodeName(c.key);
    ReleaseAll();
  }
  Frames(40);  // settled on the floor
  Press(KeyCode::Space);  // no longer the jump key
  EXPECT_LT(BallVelocity().y, 1.f);
  ReleaseAll();
  Press(KeyCode::A);
  EXPECT_GT(BallVelocity().y, 5.f);
  ReleaseAll();
  Frames(60);
  InputState::Get().InjectGamepadButton(0, GamepadButton::South, true);  // a pad jumps as before
  Frames(3);
  EXPECT_GT(BallVelocity().y, 5.f);
}

TEST_F(KeyBindingsTest, ADamagedStoredKeyFallsBackAndResetGivesTheDefaultsBack) {
  Load(ControllerType::Keyboard);
  PlayerPrefs::SetString("key.jump", "Spcae");
  EXPECT_EQ(KeyBindings::Get(KeyAction::Jump), KeyCode::Space);
  KeyBindings::Set(KeyAction::Pause, KeyCode::P);
  KeyBindings::Set(KeyAction::Retry, KeyCode::Alpha1);
  EXPECT_EQ(KeyBindings::Label(KeyBindings::Get(KeyAction::Retry)), "1");
  KeyBindings::ResetAll();
  for (int i = 0; i < static_cast<int>(KeyAction::Count); ++i) {
    const auto a = static_cast<KeyAction>(i);
    EXPECT_FALSE(PlayerPrefs::HasKey(KeyBindings::PrefsKey(a))) << KeyBindings::Name(a);
    EXPECT_EQ(KeyBindings::Get(a), KeyBindings::Default(a));
  }
}

}  // namespace
