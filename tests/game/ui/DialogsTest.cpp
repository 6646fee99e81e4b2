// The game's questions: the settings' erase and reset buttons and the pause panel's Quit
// ask first (the commands behind them still act at once), and the back key closes the
// topmost thing first: a dialog, then a panel, then asks before leaving the game.
#include "UiFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/DepthOfField.h"
#include "engine/ui/Button.h"
#include "engine/ui/ModalWindow.h"
#include "engine/ui/Slider.h"
#include "game/core/NewLevelConfig.h"
#include "game/ui/ConfigUI.h"
#include "game/ui/GameConfig.h"
#include "game/ui/InGameUI.h"

using namespace uitest;
using engine::Modal::ModalWindow;

namespace {

// Drives the menu and the paused level by pressing buttons and injecting Escape, then reads the
// outcome from PlayerPrefs, the active scene, Time and the open dialogs. Each input helper runs
// frames after its input, so a test can check the result as soon as the helper returns. The
// settings panel has to be opened before a button inside it is pressed, and a dialog has to be
// open before it is answered. The pause tests reuse the same helpers on a level that is already
// running and paused.
class DialogsTest : public UiFixture {
 protected:
  // A path that finds nothing fails the test and returns before the press, but the caller goes on:
  // a fatal assertion leaves just the function it stands in.
  void Press(const std::string& path) {
    GameObject* go = Find(path);
    ASSERT_NE(go, nullptr) << path;
    go->GetComponent<Button>()->Press();
    Frames(1);
  }
  ModalWindow* Dialog() { return ModalWindow::topmost(); }
  // The player sees the dialog for a frame, then taps.
  void Answer(bool ok) {
    Frames(1);
    // Looked up after the frame has run, so the press goes to the dialog that is on top at that
    // moment.
    ModalWindow* w = Dialog();
    ASSERT_NE(w, nullptr);
    (ok ? w->m_ButtonOk : w->m_ButtonCancel)->Press();
    Frames(1);
  }
  // The key is down for one frame and up for the next, so a second call counts as a new press and
  // not as a key still held.
  void Escape() {
    InputState::Get().InjectKey(KeyCode::Escape, true);
    Frames(1);
    InputState::Get().InjectKey(KeyCode::Escape, false);
    Frames(1);
  }
  // An object that cannot be found counts as inactive, and so does one whose parent is hidden.
  bool Active(const std::string& path) {
    GameObject* go = Find(path);
    return go && go->activeInHierarchy();
  }
  // Loads the Menu scene afresh on each call, so a loop that calls it for every row starts with
  // nothing left open by the row before.
  void OpenSettings() {
    MakeMenuRoot();
    Load("Menu");
    Frames(1);
    FindFirstObjectOfType<ConfigUI>()->Open();
    Frames(1);
  }
};

TEST_F(DialogsTest, SettingsButtonsAskFirstAndActOnlyOnYes) {
  // The two erased columns show that a button touches its own data alone: yes to ClearProgress
  // loses Map1's "True" but keeps musicVol, and yes to ClearSettings does the reverse. The no rows
  // lose neither.
  struct Case {
    const char* button;
    const char* title;
    bool yes;
    bool progressErased;
    bool settingsErased;
  } cases[] = {
      {"ClearProgress", "Erase progress?", false, false, false},
      {"ClearProgress", "Erase progress?", true, true, false},
      {"ClearSettings", "Reset settings?", false, false, false},
      {"ClearSettings", "Reset settings?", true, false, true},
  };
  for (const auto& c : cases) {
    OpenSettings();
    // Both values are stored again for every row, since the second row's yes wipes the finished
    // record that the third row expects to find.
    StoreRecord("Map1", "-17.5", true);
    GameConfig::setMusicVol(0.3f);
    Press(std::string("MenuUI/Settings/Panel/") + c.button);
    ModalWindow* w = Dialog();
    ASSERT_NE(w, nullptr) << c.button;
    EXPECT_EQ(w->title(), c.title);
    EXPECT_EQ(w->currentMessage->dialogType, engine::Modal::MessageType::YesNo);
    // Asking changes nothing yet.
    EXPECT_TRUE(PlayerPrefs::GetString("Map1").find("True") != std::string::npos) << c.button;
    EXPECT_TRUE(PlayerPrefs::HasKey("musicVol")) << c.button;
    Answer(c.yes);
    Frames(1);
    EXPECT_EQ(ModalWindow::openCount(), 0);
    // Erased progress is recognised by the word "True" being gone, not by the key being gone,
    // because clearing rewrites the record with default values.
    EXPECT_EQ(PlayerPrefs::GetString("Map1").find("True") == std::string::npos, c.progressErased) << c.button << " yes=" << c.yes;
    EXPECT_EQ(!PlayerPrefs::HasKey("musicVol"), c.settingsErased) << c.button << " yes=" << c.yes;
    // Yes to erasing progress reloads the map; everything else leaves the panel open.
    EXPECT_EQ(Active("MenuUI/Settings"), !(c.yes && c.progressErased)) << c.button << " yes=" << c.yes;
  }
}

TEST_F(DialogsTest, TheCommandsBehindTheQuestionsStillActAtOnce) {
  OpenSettings();
  StoreRecord("Map1", "-17.5", true);
  GameConfig::setMusicVol(0.3f);
  // The record was stored after the menu had loaded, so each level config reads the preferences
  // again before the clearing is tried.
  for (auto* level : Database::instance()->LevelConfigs) level->Load();
  ConfigUI* ui = FindFirstObjectOfType<ConfigUI>();
  ui->ClearLevelConfigs();
  ui->ClearConfigs();
  EXPECT_EQ(ModalWindow::openCount(), 0);
  // The key survives with a zero time and "False"; a deleted key would not give this text.
  EXPECT_EQ(PlayerPrefs::GetString("Map1"), "{\"timeLeft\": \"0\", \"finalized\": \"False\"}");
  EXPECT_FALSE(PlayerPrefs::HasKey("musicVol"));
}

TEST_F(DialogsTest, BackKeyClosesTheDialogThenThePanelThenAsksToLeave) {
  OpenSettings();
  Press("MenuUI/Settings/Panel/ClearProgress");
  ASSERT_EQ(ModalWindow::openCount(), 1);
  Escape();  // "No": the dialog only
  EXPECT_EQ(ModalWindow::openCount(), 0);
  EXPECT_TRUE(Active("MenuUI/Settings"));
  // This test stores no record for Map1, so both an empty string and a default record mean that
  // nothing was finished or changed.
  EXPECT_TRUE(PlayerPrefs::GetString("Map1").empty() || PlayerPrefs::GetString("Map1").find("True") == std::string::npos);
  Escape();  // the panel, and nothing else with the same press
  EXPECT_FALSE(Active("MenuUI/Settings"));
  EXPECT_EQ(ModalWindow::openCount(), 0);
  Escape();  // nothing open: the game asks before leaving
  ASSERT_EQ(ModalWindow::openCount(), 1);
  EXPECT_EQ(Dialog()->title(), "Leave Tiltrun?");
  // The quit request is static state: clearing it here proves that the one read below came from
  // the Yes, and clearing it again at the end keeps it from reaching later tests.
  Platform::ClearQuit();
  Answer(true);
  EXPECT_TRUE(Platform::quitRequested());
  Platform::ClearQuit();
}

TEST_F(DialogsTest, BackKeyClosesTheCredits) {
  MakeMenuRoot();
  Load("Menu");
  Frames(1);
  // Switched on directly, with no dialog or settings panel open, so a single Escape has just the
  // credits to close and must not also raise the question about leaving.
  Find("MenuUI/Credits")->SetActive(true);
  Escape();
  EXPECT_FALSE(Active("MenuUI/Credits"));
  EXPECT_EQ(ModalWindow::openCount(), 0);
}

TEST_F(DialogsTest, FocusSliderMovesTheMenuCamerasDepthOfField) {
  OpenSettings();
  auto* dof = Find("Main Camera")->GetComponent<engine::DepthOfField>();
  ASSERT_NE(dof, nullptr);
  EXPECT_TRUE(dof->isActiveAndEnabled());
  auto* slider = Find("MenuUI/Settings/Panel/Focus/Track")->GetComponent<Slider>();
  EXPECT_FLOAT_EQ(slider->value(), dof->focusDistance) << "the slider starts where the lens is focused";
  for (float v : {4.f, 25.f}) {
    // No frame runs between setting and checking, so the new distance must reach the lens within
    // the call itself.
    slider->setValue(v);
    EXPECT_FLOAT_EQ(dof->focusDistance, v);
  }
}

class PauseQuitTest : public DialogsTest {
 protected:
  // The order matters: the base fixture first, then the HUD root, then the level that uses it, and
  // the pause once the level runs. The last assertion makes sure that time really stands still
  // before a test body starts.
  void SetUp() override {
    DialogsTest::SetUp();
    MakeHudRoot();
    Load("HudLevel");
    Until([&] { return GameManager::Instance()->state() == GameState::Running; });
    InGameUI::Instance()->Pause();
    Frames(1);
    ASSERT_EQ(Time::timeScale(), 0.f);
  }
};

TEST_F(PauseQuitTest, QuitAsksOkCancelWhilePaused) {
  // Cancel comes first because it leaves the level loaded and paused at time scale 0, ready for
  // the second row. OK then has to load Menu and bring the time scale back to 1.
  struct Case {
    bool ok;
    const char* scene;
    float timeScale;
  } cases[] = {{false, "HudLevel", 0.f}, {true, "Menu", 1.f}};
  for (const auto& c : cases) {
    // Every row needs the paused level, so it is built again if an earlier answer has left for the
    // menu.
    if (rt->activeScene().name() != "HudLevel") SetUp();
    Press("HUD/PausePanel/Panel/Quit");
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Dialog()->currentMessage->dialogType, engine::Modal::MessageType::OkCancel);
    EXPECT_EQ(rt->activeScene().name(), "HudLevel") << "asking leaves nothing";
    Answer(c.ok);
    Frames(1);
    EXPECT_EQ(rt->activeScene().name(), c.scene);
    EXPECT_EQ(Time::timeScale(), c.timeScale);
  }
}

TEST_F(PauseQuitTest, BackKeyClosesTheQuitQuestionBeforeResuming) {
  // Two things are now open, the pause panel and the question above it, and each Escape below may
  // close just one of them.
  Press("HUD/PausePanel/Panel/Quit");
  ASSERT_EQ(ModalWindow::openCount(), 1);
  Escape();
  EXPECT_EQ(ModalWindow::openCount(), 0);
  EXPECT_TRUE(InGameUI::Instance()->paused()) << "the same press must not resume too";
  Escape();
  EXPECT_FALSE(InGameUI::Instance()->paused());
}

TEST_F(PauseQuitTest, QuitToMainMenuStillActsAtOnce) {
  // Called while the level is paused, and it must reach the menu without a dialog in between.
  InGameUI::Instance()->QuitToMainMenu();
  Frames(1);
  EXPECT_EQ(rt->activeScene().name(), "Menu");
  EXPECT_EQ(ModalWindow::openCount(), 0);
}

}  // namespace
