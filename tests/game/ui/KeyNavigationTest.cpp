// Menus by keys and pad on the shipped Menu scene and the HUD template: the map's nodes,
// the settings rows, the dialogs and the pause panel, with the focus ring on the
// focused control; the whole map node as a pointer target; skipping the credits tour.
#include <functional>

#include "UiFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ModalWindow.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/core/NewLevelConfig.h"
#include "game/ui/ConfigUI.h"
#include "game/ui/GameConfig.h"
#include "game/ui/InGameUI.h"
#include "game/ui/MainMenu.h"
#include "game/ui/ScenarioNode.h"

using namespace uitest;
using engine::Modal::ModalWindow;

namespace {

// Feeds keys, pad buttons, stick moves, fingers and mouse clicks into InputState, runs frames, and
// looks at where the EventSystem's focus and its ring end up and what the choice caused. Focus and
// ring are read separately, because a pointer player can have a focus without a ring. Key, Pad and
// Tap each end with the input released and a frame run, so calls can follow each other directly.
// The current level config is static and outlasts a scene, so tests that open a level set it back
// to null.
class KeyNavigationTest : public UiFixture {
 protected:
  void LoadMenu() {
    MakeMenuRoot();
    Load("Menu");
    Frames(2);
  }
  // One press and release, a frame each, as a player taps a key.
  void Key(KeyCode k) {
    InputState::Get().InjectKey(k, true);
    Frames(1);
    InputState::Get().InjectKey(k, false);
    Frames(1);
  }
  // Acts on pad 0, which the tests connect before they use it.
  void Pad(GamepadButton b) {
    InputState::Get().InjectGamepadButton(0, b, true);
    Frames(1);
    InputState::Get().InjectGamepadButton(0, b, false);
    Frames(1);
  }
  GameObject* Focused() {
    EventSystem* events = EventSystem::current();
    return events ? events->currentSelectedGameObject() : nullptr;
  }
  // Walks up through the parents and puts each name in front, so "Button" grows to "Canvas/Button"
  // and at last to "Map/Level1/Canvas/Button", the same form that Find takes. Without a focus it
  // gives "(none)", which fails a comparison readably.
  std::string FocusedPath() {
    GameObject* go = Focused();
    if (!go) return "(none)";
    std::string path = go->name;
    for (Transform* t = go->transform()->parent(); t; t = t->parent()) path = t->gameObject()->name + "/" + path;
    return path;
  }
  // Null when no ring is drawn, even if a control has the focus.
  GameObject* Ringed() { return EventSystem::current() ? EventSystem::current()->focusRingTarget() : nullptr; }
  MainMenu* menu() { return FindFirstObjectOfType<MainMenu>(); }
  ScenarioNode* node(int i) { return Find("Map/Level" + std::to_string(i))->GetComponent<ScenarioNode>(); }
  Transform* camera() { return Find("Main Camera")->transform(); }
  bool Active(const std::string& path) {
    GameObject* go = Find(path);
    return go && go->activeInHierarchy();
  }
  // A finger (or the mouse) pressed and lifted at a screen point, moved `drag` pixels between.
  void Tap(Vec2 p, float drag = 0.f) {
    InputState::Get().InjectFingerDown(0, p);
    Frames(1);
    if (drag != 0.f) {
      // The drag is spread over four frames in equal parts: -60 pixels pass through -15, -30 and
      // -45. The finger then lifts where the last move left it.
      for (int i = 1; i <= 4; ++i) {
        InputState::Get().InjectFingerMove(0, p + Vec2(drag * static_cast<float>(i) / 4.f, 0.f));
        Frames(1);
      }
    }
    InputState::Get().InjectFingerUp(0);
    Frames(1);
  }
  // The result holds for the camera's present position, so it is worked out right before the tap
  // that uses it.
  Vec2 OnScreen(const Vec3& world) {
    return Vec2(Find("Main Camera")->GetComponent<Camera>()->WorldToScreenPoint(world));
  }
};

TEST_F(KeyNavigationTest, MapStepsBetweenLevelsAndOpensTheFocusedOneByKeysOrPad) {
  // One walk is run for three devices: left at the first level, right to the second, then choose.
  // The table holds just the gestures, so the expectations are the same for all of them.
  struct Case {
    const char* device;
    std::function<void()> left, right, choose;
  } cases[] = {
      {"keys", [this] { Key(KeyCode::LeftArrow); }, [this] { Key(KeyCode::RightArrow); },
       [this] { Key(KeyCode::Return); }},
      {"pad", [this] { Pad(GamepadButton::DPadLeft); }, [this] { Pad(GamepadButton::DPadRight); },
       [this] { Pad(GamepadButton::South); }},
      {"stick", [this] {
         // Fully left for one frame, then back to the centre: one push has to count as one step.
         // The frames afterwards let the stick rest before the next push.
         InputState::Get().InjectGamepadAxis(0, GamepadAxis::LeftX, -1.f);
         Frames(1);
         InputState::Get().InjectGamepadAxis(0, GamepadAxis::LeftX, 0.f);
         Frames(8);
       },
       [this] {
         InputState::Get().InjectGamepadAxis(0, GamepadAxis::LeftX, 1.f);
         Frames(1);
         InputState::Get().InjectGamepadAxis(0, GamepadAxis::LeftX, 0.f);
         Frames(8);
       },
       [this] { Pad(GamepadButton::South); }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.device);
    // Loading again puts the focus back on level 1 for each device.
    LoadMenu();
    InputState::Get().InjectGamepadConnected(0, true);
    // No level finished: the focus starts on level 1, where the camera is, ringed.
    EXPECT_EQ(FocusedPath(), "Map/Level1/Canvas/Button");
    EXPECT_EQ(Ringed(), Focused());
    c.left();  // the road's first level: the focus stays
    EXPECT_EQ(FocusedPath(), "Map/Level1/Canvas/Button");
    c.right();
    EXPECT_EQ(FocusedPath(), "Map/Level2/Canvas/Button");
    EXPECT_EQ(Ringed(), Focused());
    // Gives the camera time to finish its flight, as the distance below allows for just a
    // thousandth of a unit.
    Seconds(1.5);
    EXPECT_LT(glm::distance(camera()->position(), node(2)->CameraPosition->position()), 1e-3f) << "the camera follows the focus";
    c.choose();
    EXPECT_TRUE(menu()->buzy);
    EXPECT_EQ(GameManager::currentLevelConfig(), node(2)->LevelConfig);
    // A config left over from this device would let the next one pass the check above without
    // having chosen anything.
    GameManager::setCurrentLevelConfig(nullptr);
  }
}

TEST_F(KeyNavigationTest, DownLeavesTheMapForTheButtonsAndUpComesBackToTheSameLevel) {
  MakeMenuRoot();
  // The records must be stored before the scene loads, because the starting focus depends on them;
  // that is why LoadMenu is not used here. With levels 1 and 2 finished, the focus starts on level
  // 3.
  StoreRecord("Map1", "-10", true);
  StoreRecord("Map2", "-10", true);
  Load("Menu");
  Frames(2);
  EXPECT_EQ(FocusedPath(), "Map/Level3/Canvas/Button") << "the first level still to finish";
  // Moves on to level 4, so that the later return to the map can tell the remembered level from
  // level 3, where the focus would start by itself.
  Key(KeyCode::RightArrow);
  // Each step starts where the one before ended. The second press to the right has nowhere to go,
  // so the focus must stay on Credits and neither wrap round nor jump to the map.
  struct Step {
    KeyCode key;
    const char* focused;
  } steps[] = {{KeyCode::DownArrow, "MenuUI/ActionBar/Settings"}, {KeyCode::RightArrow, "MenuUI/ActionBar/Credits"},
               {KeyCode::RightArrow, "MenuUI/ActionBar/Credits"},  // nothing further in the bar
               {KeyCode::UpArrow, "Map/Level4/Canvas/Button"},     // the level last focused
               {KeyCode::LeftArrow, "Map/Level3/Canvas/Button"}};
  for (auto& s : steps) {
    Key(s.key);
    EXPECT_EQ(FocusedPath(), s.focused);
  }
}

TEST_F(KeyNavigationTest, SettingsRowsAreReachedByArrowsAndSlidersStepByLeftAndRight) {
  LoadMenu();
  GameConfig::setMusicVol(0.5f);  // room to move either way
  GameConfig::setSfxVol(0.5f);
  Key(KeyCode::DownArrow);
  ASSERT_EQ(FocusedPath(), "MenuUI/ActionBar/Settings");
  Key(KeyCode::Return);
  ASSERT_TRUE(Active("MenuUI/Settings"));
  auto* music = Find("MenuUI/Settings/Panel/Music/Track")->GetComponent<Slider>();
  auto* effects = Find("MenuUI/Settings/Panel/Effects/Track")->GetComponent<Slider>();
  EXPECT_EQ(Focused(), music->gameObject()) << "the panel opens on its first row";
  EXPECT_EQ(Ringed(), Focused());
  // The last two columns are the change expected from that one key. Left and right on a slider
  // alter its volume by one step and keep the focus, while up and down move the focus and alter
  // nothing.
  struct Step {
    KeyCode key;
    const char* focused;
    float musicChange, effectsChange;
  } steps[] = {{KeyCode::RightArrow, "MenuUI/Settings/Panel/Music/Track", music->stepSize(), 0.f},
               {KeyCode::DownArrow, "MenuUI/Settings/Panel/Effects/Track", 0.f, 0.f},
               {KeyCode::LeftArrow, "MenuUI/Settings/Panel/Effects/Track", 0.f, -effects->stepSize()},
               {KeyCode::LeftArrow, "MenuUI/Settings/Panel/Effects/Track", 0.f, -effects->stepSize()},
               {KeyCode::DownArrow, "MenuUI/Settings/Panel/Controls/Tilt", 0.f, 0.f},  // straight below the track's middle
               {KeyCode::RightArrow, "MenuUI/Settings/Panel/Controls/Keyboard", 0.f, 0.f},
               {KeyCode::UpArrow, "MenuUI/Settings/Panel/Effects/Track", 0.f, 0.f},  // the wide row above, not the far corner's Close
               {KeyCode::UpArrow, "MenuUI/Settings/Panel/Music/Track", 0.f, 0.f}};
  for (auto& s : steps) {
    // Read again before every key, so each row is measured by itself although the two presses to
    // the left add up.
    const float m = GameConfig::musicVol(), e = GameConfig::sfxVol();
    Key(s.key);
    EXPECT_EQ(FocusedPath(), s.focused);
    EXPECT_NEAR(GameConfig::musicVol() - m, s.musicChange, 1e-4);
    EXPECT_NEAR(GameConfig::sfxVol() - e, s.effectsChange, 1e-4);
  }
  // Keys never leave the open panel for the buttons behind it.
  for (int i = 0; i < 8; ++i) Key(KeyCode::DownArrow);
  // rfind with start 0 gives 0 when the path begins with the panel's own path, so any control
  // inside the panel will do.
  EXPECT_EQ(FocusedPath().rfind("MenuUI/Settings/Panel/", 0), 0u) << FocusedPath();
  // Choosing a row by Return.
  Find("MenuUI/Settings/Panel/Controls/Tilt")->GetComponent<Button>()->Select();
  // Select() just moved the focus; it is this key that makes the choice, as the preference below
  // shows.
  Key(KeyCode::Return);
  EXPECT_EQ(GameConfig::controllerType(), ControllerType::Tilt);
  // Closing gives the focus back to the button that opened the panel.
  Find("MenuUI/Settings/Panel/Close")->GetComponent<Button>()->Select();
  Key(KeyCode::Return);
  EXPECT_FALSE(Active("MenuUI/Settings"));
  EXPECT_EQ(FocusedPath(), "MenuUI/ActionBar/Settings");
}

TEST_F(KeyNavigationTest, DialogsStartOnNoAndAnswerByArrowsAndReturn) {
  // The last key is the answer and those before it are moves. The third row goes to Yes and back,
  // so Return means No again. The fourth presses Escape while Yes has the focus, and that must
  // still count as No.
  struct Case {
    std::vector<KeyCode> keys;
    bool erased;
  } cases[] = {{{KeyCode::Return}, false},  // No sits left of Yes
               {{KeyCode::RightArrow, KeyCode::Return}, true},
               {{KeyCode::RightArrow, KeyCode::LeftArrow, KeyCode::Return}, false},
               {{KeyCode::RightArrow, KeyCode::Escape}, false}};
  for (auto& c : cases) {
    LoadMenu();
    // Stored anew for each row because the second one erases it. Whether the key still exists is
    // what tells Yes from No below.
    GameConfig::setMusicVol(0.3f);
    // Down leaves the map for the Settings button and Return opens the panel, so the dialog is
    // reached by keys from the start.
    Key(KeyCode::DownArrow);
    Key(KeyCode::Return);
    Find("MenuUI/Settings/Panel/ClearSettings")->GetComponent<Button>()->Select();
    Key(KeyCode::Return);
    ModalWindow* w = ModalWindow::topmost();
    ASSERT_NE(w, nullptr);
    // The dialog gets a frame before its starting focus is checked.
    Frames(1);
    EXPECT_EQ(Focused(), w->m_ButtonCancel->gameObject()) << "the answer that changes nothing";
    EXPECT_EQ(Ringed(), Focused());
    // Sends the moves and leaves out the answering key, so the focus can still be checked while
    // the dialog is open.
    for (KeyCode k : c.keys) {
      if (k == KeyCode::Return || k == KeyCode::Escape) continue;
      Key(k);
    }
    // If the last move was to the right, the focus must be on Yes. The size is tested first
    // because a row with one key has no second-last entry, and size() - 2 would wrap round to a
    // huge index.
    if (c.keys.size() > 1 && c.keys[c.keys.size() - 2] == KeyCode::RightArrow) {
      EXPECT_EQ(Focused(), w->m_ButtonOk->gameObject());
    }
    Key(c.keys.back());
    Frames(1);
    EXPECT_EQ(ModalWindow::openCount(), 0);
    EXPECT_EQ(!PlayerPrefs::HasKey(GameConfig::kMusicVol), c.erased);
    EXPECT_TRUE(Active("MenuUI/Settings")) << "the answer closes the dialog only";
    EXPECT_EQ(FocusedPath(), "MenuUI/Settings/Panel/ClearSettings") << "the focus returns to the button that asked";
  }
}

TEST_F(KeyNavigationTest, PausePanelButtonsByArrowsAndReturn) {
  // Resume and Retry both end the pause, but Quit does not: the level stays paused behind its
  // question. The third row passes Quit and comes back up, so it has to end on Retry like the
  // second.
  struct Case {
    std::vector<KeyCode> moves;
    const char* focused;
    bool pausedAfter;
    bool menuAfter;
  } cases[] = {{{}, "HUD/PausePanel/Panel/Resume", false, false},
               {{KeyCode::DownArrow}, "HUD/PausePanel/Panel/Retry", false, false},
               {{KeyCode::DownArrow, KeyCode::DownArrow, KeyCode::UpArrow}, "HUD/PausePanel/Panel/Retry", false, false},
               {{KeyCode::DownArrow, KeyCode::DownArrow}, "HUD/PausePanel/Panel/Quit", true, false}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.focused);
    MakeHudRoot();
    Load("HudLevel");
    // The level has to be running before Escape is pressed, since the next check expects that key
    // to pause it.
    Until([&] { return GameManager::Instance()->state() == GameState::Running; });
    Key(KeyCode::Escape);
    ASSERT_TRUE(InGameUI::Instance()->paused());
    EXPECT_EQ(FocusedPath(), "HUD/PausePanel/Panel/Resume");
    for (KeyCode k : c.moves) Key(k);
    EXPECT_EQ(FocusedPath(), c.focused);
    EXPECT_EQ(Ringed(), Focused());
    Key(KeyCode::Return);
    EXPECT_EQ(InGameUI::Instance()->paused(), c.pausedAfter);
    // Quit asks first, with the focus on staying.
    if (std::string(c.focused).ends_with("Quit")) {
      ASSERT_NE(ModalWindow::topmost(), nullptr);
      EXPECT_EQ(Focused(), ModalWindow::topmost()->m_ButtonCancel->gameObject());
    }
  }
}

TEST_F(KeyNavigationTest, PointerPressHidesTheRingUntilKeysDriveAgain) {
  LoadMenu();
  ASSERT_NE(Ringed(), nullptr) << "a desktop shows the focus from the start";
  // The ring is made of a child placed under the focused control, so it can be found by path and
  // its removal can be checked below.
  EXPECT_NE(Find("Map/Level1/Canvas/Button/" + std::string(FocusRing::kName)), nullptr);
  Tap({640.f, 40.f});  // open sea under the buttons' row
  EXPECT_EQ(Ringed(), nullptr);
  EXPECT_EQ(Find("Map/Level1/Canvas/Button/" + std::string(FocusRing::kName)), nullptr) << "the ring's pieces go";
  // A focus set by the game (a panel opening) stays unringed for a pointer player.
  Find("MenuUI/ActionBar/Settings")->GetComponent<Button>()->Select();
  Frames(1);
  EXPECT_EQ(Ringed(), nullptr);
  // This one press does two things: it moves the focus from Settings to Credits and brings the
  // ring back. It is not spent on showing the ring alone.
  Key(KeyCode::RightArrow);
  EXPECT_EQ(FocusedPath(), "MenuUI/ActionBar/Credits");
  EXPECT_EQ(Ringed(), Focused());
}

TEST_F(KeyNavigationTest, TheWholeNodeOpensItsLevelAndADragNever) {
  // The places are functions because the table is built before any menu is loaded; each position
  // is read from the scene loaded for its own row. The dragged row starts at the same point as the
  // first, so the drag is the only difference between opening and not opening.
  struct Case {
    const char* what;
    std::function<Vec3()> where;
    float drag;
    bool opens;
  } cases[] = {
      {"island", [this] { return node(1)->transform()->position() + Vec3(-0.9f, 0.1f, -1.2f); }, 0.f, true},
      {"badge", [this] { return Find("Map/Level1/Canvas/New")->transform()->position(); }, 0.f, true},
      {"disc", [this] { return Find("Map/Level1/Canvas/Button")->transform()->position(); }, 0.f, true},
      {"island, dragged", [this] { return node(1)->transform()->position() + Vec3(-0.9f, 0.1f, -1.2f); }, -60.f, false},
      {"sea beside it", [this] { return node(1)->transform()->position() + Vec3(4.f, -0.9f, -3.f); }, 0.f, false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    LoadMenu();
    // The position is worked out after LoadMenu, while the camera stands where the tap will find
    // it.
    Tap(OnScreen(c.where()), c.drag);
    Frames(1);
    EXPECT_EQ(menu()->buzy, c.opens);
    // Compared with the expected flag so that one line covers both outcomes: a row that must not
    // open fails if level 1's config has been set. This needs the config to be null at the start
    // of each row.
    EXPECT_EQ(GameManager::currentLevelConfig() == node(1)->LevelConfig, c.opens);
    GameManager::setCurrentLevelConfig(nullptr);
  }
}

TEST_F(KeyNavigationTest, CreditsTourEndsAtOnceOnATapAClickReturnOrEscape) {
  struct Case {
    const char* what;
    std::function<void()> skip;
  } cases[] = {
      {"Return", [this] { Key(KeyCode::Return); }},
      {"Escape", [this] { Key(KeyCode::Escape); }},
      {"pad East", [this] { Pad(GamepadButton::East); }},
      {"tap", [this] { Tap({640.f, 360.f}); }},
      {"click", [this] {
         // The pointer is moved first, because the button event carries no position. It is the
         // same point as the tap uses.
         InputState::Get().InjectMouseMove({640.f, 360.f});
         InputState::Get().InjectMouseButton(0, true);
         Frames(1);
         InputState::Get().InjectMouseButton(0, false);
         Frames(1);
       }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    LoadMenu();
    // Connected for every row, although just the East button needs it, so all the ways to skip
    // meet the same conditions.
    InputState::Get().InjectGamepadConnected(0, true);
    auto* group = Find("MenuUI/ActionBar")->GetComponent<CanvasGroup>();
    const Vec3 start = camera()->position();
    menu()->PerformCreditsTour();
    // Skipping has to interrupt a tour that is under way. The two assertions below make sure that
    // it is still running and has already moved the camera, or the return to the start would prove
    // nothing.
    Seconds(2.0);
    ASSERT_TRUE(menu()->touring());
    ASSERT_NE(camera()->position(), start);
    c.skip();
    // No further frames are run after the skip, so the tour must be fully undone within the frames
    // of that one input.
    EXPECT_FALSE(menu()->touring());
    EXPECT_FALSE(menu()->buzy);
    EXPECT_FALSE(Active("MenuUI/Credits"));
    // The bar's buttons have to respond again, or the player would be back on the map with
    // controls that do nothing.
    EXPECT_TRUE(group->interactable);
    EXPECT_EQ(camera()->position(), start) << "back where the tour began";
    EXPECT_EQ(ModalWindow::openCount(), 0) << "the press that skips asks nothing else";
    // Waits well beyond the skip, so that a camera movement left running would show as a changed
    // position.
    Seconds(3.5);
    EXPECT_EQ(camera()->position(), start) << "no flight of the tour carries on";
  }
}

}  // namespace
