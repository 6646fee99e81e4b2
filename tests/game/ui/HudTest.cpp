// The HUD over a level: extra-time popups, the clock's looks, pause, Retry shown only
// while the level can restart, the game-over panel, quitting and the scheme's controls.
#include "UiFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/player/ControlSchemeSelector.h"
#include "game/ui/HudClock.h"
#include "game/ui/InGameUI.h"

using namespace uitest;

namespace {

// Follows values from GameManager to what the player sees in the HUD: granted seconds become
// popups, the time left becomes the clock's text and colour, and the game state decides which
// buttons and panels are active. Most checks need a running level, so they begin with StartLevel,
// then change a value or state and run frames before reading the HUD. The manager and the HUD are
// fetched from their singletons at each use, so the helpers still work after another scene load.
class HudTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    MakeHudRoot();
  }
  void StartLevel() {
    Load("HudLevel");
    Until([&] { return gm()->state() == GameState::Running; });
    ASSERT_EQ(gm()->state(), GameState::Running);
  }
  GameManager* gm() { return GameManager::Instance(); }
  InGameUI* hud() { return InGameUI::Instance(); }
  bool Active(const std::string& path) {
    GameObject* go = Find(path);
    return go && go->activeInHierarchy();
  }
  // The live popup copies, in drawing order.
  std::vector<Text*> Popups() {
    std::vector<Text*> out;
    Transform* parent = Find("HUD/Top")->transform();
    for (int i = 0; i < parent->childCount(); ++i) {
      GameObject* child = parent->GetChild(i)->gameObject();
      // A copy sits beside the template under HUD/Top and its name begins with "ExtraTime"; rfind
      // with start 0 matches at the beginning only. The template shares that beginning, so it is
      // left out by identity.
      if (child->name.rfind("ExtraTime", 0) == 0 && child != hud()->m_ExtraTimeText->gameObject()) out.push_back(child->GetComponent<Text>());
    }
    return out;
  }
};

TEST_F(HudTest, ExtraTimePopupsShowTheSecondsAsTwoDigits) {
  StartLevel();
  EXPECT_EQ(hud()->m_ExtraTimeText->color.a, 0.f);  // the template itself never shows
  // Amounts are rounded to whole seconds and padded to two digits, with the sign outside the
  // padding: 2.6 gives "03", 0.4 gives "00" and -5 gives "-05".
  struct Case {
    float amount;
    std::string shown;
  } cases[] = {{5.f, "05"}, {2.6f, "03"}, {-5.f, "-05"}, {12.f, "12"}, {30.f, "30"}, {0.4f, "00"}};
  for (auto& c : cases) {
    GameManager::AddExtraTime(c.amount);
    auto popups = Popups();
    ASSERT_EQ(popups.size(), 1u) << c.amount;
    EXPECT_EQ(popups[0]->text, c.shown);
    EXPECT_EQ(popups[0]->transform()->parent(), hud()->m_ExtraTimeText->transform()->parent());
    // At 0.12 s the copy is still in its first 0.2 s, before the fade begins, so it has to be
    // fully opaque.
    Seconds(0.12);
    EXPECT_NEAR(popups[0]->color.a, 1.f, 1e-4) << c.amount;
    // This makes 0.92 s in all, past the copy's life of about 0.7 s. The pointers in popups are
    // dead by then, which is why the list is fetched again.
    Seconds(0.8);
    EXPECT_TRUE(Popups().empty()) << "the copy removes itself after about 0.7 s";
  }
}

TEST_F(HudTest, QuickGrantsOverlapWithTheLaterOnTop) {
  StartLevel();
  GameManager::AddExtraTime(30);
  Frames(2);
  GameManager::AddExtraTime(-10);
  auto popups = Popups();
  ASSERT_EQ(popups.size(), 2u);
  EXPECT_EQ(popups[0]->text, "30");
  EXPECT_EQ(popups[1]->text, "-10");  // the last sibling draws on top
  EXPECT_EQ(popups[1]->transform()->GetSiblingIndex(), Find("HUD/Top")->transform()->childCount() - 1);
  // Until counts from the second grant, but the first popup was already two frames old. Those two
  // frames are the 0.04 s added here, at 0.02 s a frame.
  const double first = 0.04 + Until([&] { return Popups().size() < 2; });
  EXPECT_NEAR(first, 0.7, 0.06);  // 0.2 s shown, then 0.5 s of fade
  ASSERT_EQ(Popups().size(), 1u);
  EXPECT_EQ(Popups()[0]->text, "-10");  // each copy keeps its own timing
  Until([&] { return Popups().empty(); });
  EXPECT_TRUE(Popups().empty());
}

TEST_F(HudTest, ClockTurnsToWarningThenAlarm) {
  StartLevel();
  auto* clock = Find("HUD/Top/Clock")->GetComponent<HudClock>();
  auto* text = clock->clockText.get();
  // The rows build on each other. 30.5 appears twice with different results: after 45 the clock
  // still looks normal, after 29 it stays low. The last row goes from alarm straight to normal, so
  // 31 must clear both flags at once.
  struct Case {
    float clock;
    bool low, critical;
    std::string shown;
  } cases[] = {{45.f, false, false, "45.0"}, {30.5f, false, false, "30.5"}, {29.f, true, false, "29.0"},
               {30.5f, true, false, "30.5"},  // between 30 and 31 nothing fires: the look stays
               {15.f, true, false, "15.0"},   {12.f, true, true, "12.0"},   {31.f, false, false, "31.0"}};
  // With time running, each frame would take a little off the clock before it is drawn, and 45
  // would no longer read "45.0".
  Time::setTimeScale(0);  // the frames see the clock as set
  for (auto& c : cases) {
    gm()->setTimeLeft(c.clock);
    Frames(1);
    EXPECT_EQ(clock->lowTime(), c.low) << c.clock;
    EXPECT_EQ(clock->criticalTime(), c.critical) << c.clock;
    EXPECT_EQ(text->text, c.shown);
    // Critical is tested first because both flags are set at 12 seconds, and the alarm's colour
    // has to win.
    const Color expected = c.critical ? clock->criticalColor : c.low ? clock->lowColor : clock->normalColor;
    EXPECT_EQ(text->color, expected) << c.clock;
    // The same states by shape, for eyes that cannot tell the colours apart.
    EXPECT_EQ(Active("HUD/Top/Clock/Warning"), c.low || c.critical) << c.clock;
    if (c.low || c.critical) {
      EXPECT_EQ(clock->warningText->text, c.critical ? "!!" : "!") << c.clock;
    }
  }
}

TEST_F(HudTest, PauseStopsTheClockAndResumeGoesOn) {
  StartLevel();
  EXPECT_TRUE(Active("HUD/Top/Pause"));
  hud()->Pause();
  EXPECT_TRUE(gm()->paused);
  EXPECT_EQ(Time::timeScale(), 0.f);
  EXPECT_TRUE(Active("HUD/PausePanel"));
  // Exact equality is asked for after the pause, since a stopped clock may not drift at all. After
  // Resume a tolerance of 0.05 s leaves room for a frame or two of 0.02 s.
  const float clock = gm()->timeLeft();
  Seconds(1.0);
  EXPECT_EQ(gm()->timeLeft(), clock);
  hud()->Resume();
  EXPECT_FALSE(gm()->paused);
  EXPECT_EQ(Time::timeScale(), 1.f);
  EXPECT_FALSE(Active("HUD/PausePanel"));
  Seconds(1.0);
  EXPECT_NEAR(gm()->timeLeft(), clock - 1.f, 0.05f);
}

TEST_F(HudTest, RetryShowsOnlyWhileTheLevelCanRestart) {
  Load("HudLevel");
  // A single frame after loading catches the level while it is still initializing, the state in
  // which neither button may show.
  Frames(1);
  EXPECT_EQ(gm()->state(), GameState::Initializing);
  EXPECT_FALSE(Active("HUD/Top/Retry"));
  EXPECT_FALSE(Active("HUD/Top/Pause"));
  Until([&] { return gm()->state() == GameState::Running; });
  EXPECT_TRUE(Active("HUD/Top/Retry"));
  // No frame runs before the checks, so the state change and the hiding of the button must both
  // happen inside the call.
  hud()->Retry();
  EXPECT_EQ(gm()->state(), GameState::Restarting);
  EXPECT_FALSE(Active("HUD/Top/Retry"));
  Until([&] { return gm()->state() == GameState::Running; });
  EXPECT_TRUE(Active("HUD/Top/Retry"));
}

TEST_F(HudTest, GameOverPanelComesWithTheLostBallAndGoesWithRetry) {
  StartLevel();
  // Connected before GameOver() is called, because the panel is checked right after it with no
  // frame between.
  gm()->m_bolacai.AddListener([this] { hud()->ShowGameOver(); });
  gm()->GameOver();
  EXPECT_TRUE(Active("HUD/GameOverPanel"));
  EXPECT_TRUE(Active("HUD/GameOverPanel/Panel/Retry"));
  EXPECT_EQ(Find("HUD/GameOverPanel/Panel/Reason")->GetComponent<Text>()->text, "The ball fell.");
  EXPECT_FALSE(Active("HUD/Top/Pause"));
  hud()->Retry();
  EXPECT_FALSE(Active("HUD/GameOverPanel"));
  gm()->setTimeLeft(0.01f);
  Until([&] { return gm()->state() == GameState::Running; });
  // Set once more now that the level runs again. 0.01 s is less than one 0.02 s frame, so the next
  // frame uses up the clock and the panel has to give the other reason.
  gm()->setTimeLeft(0.01f);
  Frames(1);
  EXPECT_TRUE(Active("HUD/GameOverPanel"));
  EXPECT_EQ(Find("HUD/GameOverPanel/Panel/Reason")->GetComponent<Text>()->text, "The clock ran out.");
}

TEST_F(HudTest, QuitFromAPausedLevelRestoresTimeAndLoadsTheMenu) {
  StartLevel();
  hud()->Pause();
  ASSERT_EQ(Time::timeScale(), 0.f);
  hud()->QuitToMainMenu();
  // Checked before any frame runs: the time scale is put back by the call itself, not by the scene
  // load that follows.
  EXPECT_EQ(Time::timeScale(), 1.f);
  Frames(1);
  EXPECT_EQ(rt->activeScene().name(), "Menu");
  EXPECT_NE(Find("MenuMarker"), nullptr);
}

TEST_F(HudTest, OnScreenControlsFollowTheStoredScheme) {
  // A stored scheme wins over the platform: 0 on a desktop shows Analogic and 2 on a phone shows
  // Keyboard. -1 means that nothing is stored, and then the platform decides: Analogic on a phone,
  // Keyboard on a desktop.
  struct Case {
    int stored;
    PlatformKind kind;
    std::string shown;
  } cases[] = {{0, PlatformKind::Desktop, "Analogic"}, {1, PlatformKind::Desktop, "Tilt"}, {2, PlatformKind::Mobile, "Keyboard"},
               {-1, PlatformKind::Mobile, "Analogic"}, {-1, PlatformKind::Desktop, "Keyboard"}};
  for (auto& c : cases) {
    // Without this, the scheme stored by an earlier row would still be there for the -1 rows and
    // hide the platform's default.
    PlayerPrefs::DeleteAll();
    if (c.stored >= 0) PlayerPrefs::SetInt("controllerType", c.stored);
    Platform::setKind(c.kind);
    Load("HudLevel");
    Frames(1);
    for (const char* scheme : {"Analogic", "Tilt", "Keyboard"})
      EXPECT_EQ(Active(std::string("HUD/Controls/") + scheme), scheme == c.shown) << scheme << " stored " << c.stored;
    EXPECT_EQ(Active("HUD/Controls/Tilt/Calibrate"), c.shown == "Tilt");
  }
}

}  // namespace

namespace {

// The number stays bare; a caption under it says what it counts and fades with it.
TEST_F(HudTest, ExtraTimePopupsCarryACaptionThatFadesWithTheNumber) {
  StartLevel();
  // The sign of the amount picks the caption, while the number above it keeps its own sign.
  struct Case {
    float amount;
    std::string caption;
  } cases[] = {{30.f, "bonus seconds"}, {-10.f, "seconds lost"}};
  for (auto& c : cases) {
    GameManager::AddExtraTime(c.amount);
    auto popups = Popups();
    ASSERT_EQ(popups.size(), 1u);
    Transform* captionObject = popups[0]->transform()->Find("Caption");
    ASSERT_NE(captionObject, nullptr);
    Text* caption = captionObject->GetComponent<Text>();
    EXPECT_EQ(caption->text, c.caption);
    EXPECT_EQ(glm::vec3(caption->color), glm::vec3(popups[0]->color)) << "the number's colour, lost time in red";
    // These are steps, not moments: the samples fall at 0.05, 0.17 and 0.67 s. The last lies deep
    // in the fade, so a caption with a timing of its own would show a different alpha there.
    for (double t : {0.05, 0.12, 0.5}) {
      Seconds(t);
      // Once the copy has removed itself, its caption is gone too and neither pointer may be read.
      if (Popups().empty()) break;
      EXPECT_FLOAT_EQ(caption->color.a, popups[0]->color.a) << t;
    }
    // Outlasts whatever is left of this popup, so that the next row again finds exactly one.
    Seconds(1.0);
    EXPECT_TRUE(Popups().empty());
  }
  // The template's own caption never shows.
  Transform* templateCaption = hud()->m_ExtraTimeText->transform()->Find("Caption");
  ASSERT_NE(templateCaption, nullptr);
  EXPECT_EQ(templateCaption->GetComponent<Text>()->color.a, 0.f);
}

}  // namespace
