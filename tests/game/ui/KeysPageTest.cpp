// The settings' keys page in the shipped menu: a cap listens, the next key is stored
// and shown, Escape gives up, and the page is offered on computers only.
#include "UiFixture.h"
#include "engine/core/GameObject.h"
#include "engine/input/KeyBindings.h"
#include "engine/ui/BoundText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/SceneTransition.h"
#include "game/core/SceneTransition.h"
#include "game/ui/ConfigUI.h"
#include "game/ui/FirstStart.h"
#include "game/ui/MainMenu.h"
#include "game/ui/ScenarioNode.h"
#include "game/ui/FirstStart.h"
#include "game/ui/MainMenu.h"
#include "game/ui/ScenarioNode.h"
#include "game/ui/KeyBindingsUI.h"

using namespace uitest;

namespace {

// Drives the shipped Menu scene through real button presses and injected input, then reads labels,
// active flags and PlayerPrefs to see what the player would see and what was stored. Each test
// builds the menu root, loads the scene and runs frames before it looks anything up. A frame is
// also run between an action and the checks on it, so the UI can react. Row numbers come from the
// KeyAction order, which ties the scene's object names to that enum.
class KeysPageTest : public UiFixture {
 protected:
  // The path holds the action twice over: as its row number and as the name of the cap inside that
  // row. A scene whose rows are out of step with KeyAction therefore fails here.
  std::string Cap(const std::string& action) {
    return Find("MenuUI/Settings/Keys/KeyRows/Row" + std::to_string(Row(action)) + "/" + action + "/Label")->GetComponent<Text>()->text;
  }
  // Rows count from 1 while the enum counts from 0: jump has value 4, so it sits in Row5.
  static int Row(const std::string& action) {
    KeyAction a;
    EXPECT_TRUE(KeyBindings::FromName(action, a));
    return static_cast<int>(a) + 1;
  }
  // The key is held for one frame and released for another, so a later call starts from a key that
  // is up.
  void Key(KeyCode key) {
    InputState::Get().InjectKey(key, true);
    Frames(1);
    InputState::Get().InjectKey(key, false);
    Frames(1);
  }
};

TEST_F(KeysPageTest, ACapListensAndTheNextKeyIsStoredAndShown) {
  MakeMenuRoot();
  Load("Menu");
  Frames(2);
  Find("MenuUI")->GetComponent<ConfigUI>()->Open();
  Frames(1);
  auto* keysButton = Find("MenuUI/Settings/Panel/MorePage")->GetComponent<Button>();
  ASSERT_TRUE(keysButton && keysButton->gameObject()->activeInHierarchy());
  keysButton->Press();
  Frames(1);
  EXPECT_TRUE(Find("MenuUI/Settings/Keys")->activeSelf());
  EXPECT_FALSE(Find("MenuUI/Settings/Panel")->activeSelf());
  EXPECT_EQ(Cap("jump"), "Space");
  EXPECT_EQ(Cap("pause"), "Esc");

  // Row5 is written out here while Cap works it out, so adding an action ahead of jump in
  // KeyAction means changing this path too.
  Find("MenuUI/Settings/Keys/KeyRows/Row5/jump")->GetComponent<Button>()->Press();
  Frames(1);
  EXPECT_EQ(Cap("jump"), "Press a key");
  Key(KeyCode::K);
  EXPECT_EQ(Cap("jump"), "K");
  EXPECT_EQ(PlayerPrefs::GetString("key.jump"), "K");

  // Escape while listening gives up and leaves the page open.
  Find("MenuUI/Settings/Keys/KeyRows/Row7/retry")->GetComponent<Button>()->Press();
  Frames(1);
  // Escape is also the key shown for pause, yet while a cap listens it cancels and isn't taken as
  // the new key.
  Key(KeyCode::Escape);
  EXPECT_EQ(Cap("retry"), "R");
  // The label alone can't tell a cancelled change from a stored "R"; the absent entry can.
  EXPECT_FALSE(PlayerPrefs::HasKey("key.retry"));
  EXPECT_TRUE(Find("MenuUI/Settings/Keys")->activeSelf());

  Find("MenuUI/Settings/Keys/ResetKeys")->GetComponent<Button>()->Press();
  Frames(1);
  EXPECT_EQ(Cap("jump"), "Space");
  // Resetting removes the entry instead of storing the default key's name.
  EXPECT_FALSE(PlayerPrefs::HasKey("key.jump"));
  Find("MenuUI/Settings/Keys/Done")->GetComponent<Button>()->Press();
  Frames(1);
  EXPECT_FALSE(Find("MenuUI/Settings/Keys")->activeSelf());
  EXPECT_TRUE(Find("MenuUI/Settings/Panel")->activeSelf());
}

// A phone's second page has the comfort row and no keys.
TEST_F(KeysPageTest, APhonesSecondPageHasNoKeysAndItsMotionChoiceShortensTheFlight) {
  // The platform is set before the menu loads, so the scene starts up as a phone's.
  Platform::setKind(PlatformKind::Mobile);
  MakeMenuRoot();
  Load("Menu");
  Frames(2);
  Find("MenuUI/FirstStart")->GetComponent<FirstStart>()->Dismiss();
  Find("MenuUI")->GetComponent<ConfigUI>()->Open();
  Frames(1);
  Find("MenuUI/Settings/Panel/MorePage")->GetComponent<Button>()->Press();
  Frames(1);
  EXPECT_TRUE(Find("MenuUI/Settings/Keys")->activeInHierarchy());
  // The page itself is active in the hierarchy, so a false here comes from KeyRows being switched
  // off.
  EXPECT_FALSE(Find("MenuUI/Settings/Keys/KeyRows")->activeInHierarchy());
  EXPECT_FALSE(Find("MenuUI/Settings/Keys/ResetKeys")->activeInHierarchy());
  EXPECT_TRUE(Find("MenuUI/Settings/Keys/Motion/MotionOff/Picked")->activeSelf());
  Find("MenuUI/Settings/Keys/Motion/MotionOn")->GetComponent<Button>()->Press();
  Frames(1);
  EXPECT_TRUE(Find("MenuUI/Settings/Keys/Motion/MotionOn/Picked")->activeSelf());
  EXPECT_FALSE(Find("MenuUI/Settings/Keys/Motion/MotionOff/Picked")->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt("reducedMotion"), 1);
  // The thumbstick's rows are a phone's.
  EXPECT_TRUE(Find("MenuUI/Settings/Keys/StickRows/Side/Left/Picked")->activeSelf());
  Find("MenuUI/Settings/Keys/StickRows/Side/Right")->GetComponent<Button>()->Press();
  Find("MenuUI/Settings/Keys/StickRows/Opacity/Faint")->GetComponent<Button>()->Press();
  Frames(1);
  EXPECT_TRUE(Find("MenuUI/Settings/Keys/StickRows/Side/Right/Picked")->activeSelf());
  EXPECT_FALSE(Find("MenuUI/Settings/Keys/StickRows/Side/Left/Picked")->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetString("stickSide"), "right");
  EXPECT_EQ(PlayerPrefs::GetString("stickOpacity"), "faint");
  Find("MenuUI/Settings/Keys/Done")->GetComponent<Button>()->Press();
  Find("MenuUI")->GetComponent<ConfigUI>()->Close();
  Frames(1);

  // The flight into level 1 takes a quarter of its time: the level loads at its half.
  Find("Map/Level1")->GetComponent<ScenarioNode>()->Open();
  // Stays at -1 if no transition ever appears, which then fails the comparison below.
  double fadeStarted = -1;
  // Counts 0.02 for each frame, starting at 0.02 because a frame runs before the first look: a
  // transition seen after the third frame gives 0.06.
  for (double t = 0.02; t < 1.0 && fadeStarted < 0; t += 0.02) {
    Frames(1);
    if (FindFirstObjectOfType<SceneTransition>()) fadeStarted = t;
  }
  const float flight = Find("MainMenu")->GetComponent<MainMenu>()->animationTime;
  // animationTime still holds the full length, so the test divides it. With a length of 2, the
  // fade is due at 2 / 4 / 2 = 0.25. The tolerance of 0.03 is one and a half frame steps.
  EXPECT_NEAR(fadeStarted, flight / 4 / 2, 0.03);
}

// With a pad connected, each row shows the pad's button beside the key, in the pad's own
// glyphs; plugged out, the badges go. Retry has no button on a pad while playing.
TEST_F(KeysPageTest, EachRowShowsThePadsButtonWhileAPadIsConnected) {
  MakeMenuRoot();
  Load("Menu");
  Frames(2);
  Find("MenuUI")->GetComponent<ConfigUI>()->Open();
  Frames(1);
  Find("MenuUI/Settings/Keys")->GetComponent<KeyBindingsUI>()->Open();
  Frames(1);
  // Looked up afresh on each call; the badge is a child of the row, beside the cap and not inside
  // it.
  auto badge = [&](const std::string& action) { return Find("MenuUI/Settings/Keys/KeyRows/Row" + std::to_string(Row(action)) + "/Pad"); };
  auto glyph = [&](const std::string& action) { return badge(action)->transform()->Find("Label")->gameObject()->GetComponent<Text>()->text; };
  for (const char* action : {"rollForward", "jump", "pause", "retry"}) EXPECT_FALSE(badge(action)->activeSelf()) << action << " without a pad";

  // Nintendo's letters are swapped against Xbox's because the two makers label the same button
  // positions the other way round.
  const struct {
    PadStyle style;
    const char *forward, *jump, *pause;
  } pads[] = {{PadStyle::Xbox, "\u2191", "A", "B"},
              {PadStyle::PlayStation, "\u2191", "\u2715", "\u25CB"},
              {PadStyle::Nintendo, "\u2191", "B", "A"},
              {PadStyle::Generic, "\u2191", "A", "B"}};
  for (const auto& pad : pads) {
    SCOPED_TRACE(static_cast<int>(pad.style));
    InputState::Get().InjectGamepadConnected(0, true, pad.style);
    Frames(2);
    EXPECT_TRUE(badge("jump")->activeSelf());
    EXPECT_EQ(glyph("rollForward"), pad.forward);
    EXPECT_EQ(glyph("jump"), pad.jump);
    EXPECT_EQ(glyph("pause"), pad.pause);
    EXPECT_FALSE(badge("retry")->activeSelf());
    // Unplugging at the end of each pass makes the next style start from hidden badges.
    InputState::Get().InjectGamepadConnected(0, false);
    Frames(2);
    EXPECT_FALSE(badge("jump")->activeSelf());
  }
}

}  // namespace
