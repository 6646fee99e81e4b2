/*
 * Drives the fixture level from load to exit by teleporting the ball into its trigger volumes and
 * stepping frames, then checks state, clock, stored records and scene. The usual path is
 * countdown, Running, a gate's activator, then its deactivator, with Gameover and Restarting as
 * side branches. Tests that need a moving clock begin with StartRunning, since the clock stands
 * still during the count. Listeners are mostly added after that call, so they see only what the
 * test itself causes. The checkpoint handler lists and the chosen level config are static, so they
 * are not tied to one loaded scene.
 */
#include <cmath>

#include "FlowFixture.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFormat.h"

using namespace flowtest;

namespace {
// The subscription holds the caller's vector by reference, so later entries arrive there and the
// vector must stay in scope while changes are published. The returned vector is only a copy made
// at subscription time. Entries read "member=value" with the value dumped as JSON, which is why
// strings appear in quotes.
std::vector<std::string> Published(ObservableComponent* o, std::vector<std::string>& log) {
  o->SubscribeAll([&log](const std::string& member, const Value& v) { log.push_back(member + "=" + v.dump()); });
  return log;
}
}  // namespace

TEST_F(FlowFixture, LevelStartsAtFirstCheckpointAndCountsDown) {
  Load();
  ASSERT_NE(gm(), nullptr);
  EXPECT_EQ(gm()->state(), GameState::Initializing);
  // SetUp leaves no level chosen, and the level then falls back to the first checkpoint and its
  // config, whose starting time is 60 s.
  EXPECT_EQ(gm()->currentCheckpoint.get(), checkpoint(1));
  EXPECT_EQ(GameManager::currentLevelConfig(), config(1));
  EXPECT_FLOAT_EQ(gm()->timeLeft(), 60.f);
  EXPECT_TRUE(Find("Segment1")->activeSelf());
  EXPECT_FALSE(Find("Segment2")->activeSelf());
  EXPECT_FALSE(Find("Segment3")->activeSelf());
  // Exact equality works because the test has not run a frame yet, so physics has not moved the
  // ball.
  EXPECT_EQ(ball()->transform()->position(), Respawn(1));

  Frames(1);  // the count's first update
  auto* count = FindFirstObjectOfType<Countdown>();
  ASSERT_NE(count, nullptr);
  EXPECT_EQ(count->m_Text->text, "3");
  EXPECT_FLOAT_EQ(count->m_Image->fillAmount, 0.f);
  Seconds(1.0);
  EXPECT_EQ(count->m_Text->text, "2");
  // One frame of 0.02 s plus 50 frames have already run, so t is measured from 1.02 s into the
  // count.
  const double t = Until([&] { return gm()->state() == GameState::Running; });
  EXPECT_NEAR(1.02 + t, 3.04, 0.05);  // a little over three seconds
  EXPECT_EQ(FindFirstObjectOfType<Countdown>(), nullptr);
  EXPECT_FLOAT_EQ(gm()->timeLeft(), 60.f);  // the clock only moves once running
}

TEST_F(FlowFixture, ClockThresholdNotificationsAsTabulated) {
  StartRunning();
  std::map<std::string, int> fired;
  gm()->sempoder.AddListener([&] { fired["sempoder"]++; });
  gm()->compoder.AddListener([&] { fired["compoder"]++; });
  gm()->semtempo.AddListener([&] { fired["semtempo"]++; });
  gm()->comtempo.AddListener([&] { fired["comtempo"]++; });
  // The notifications repeat by comparison on a frame, not by crossing a limit. The rows pin the
  // edges: compoder is silent at 30.5 but fires at 31, and 15 belongs to both semtempo and
  // comtempo, while 10 no longer fires comtempo.
  struct Case {
    float clock;
    std::vector<std::string> expected;
  } cases[] = {{30.5f, {"comtempo"}},
               {31.f, {"compoder", "comtempo"}},
               {15.f, {"sempoder", "semtempo", "comtempo"}},
               {10.f, {"sempoder", "semtempo"}}};
  Time::setTimeScale(0);  // zero frame time: the comparisons see the value as set
  for (auto& c : cases) {
    fired.clear();
    gm()->setTimeLeft(c.clock);
    Frames(1);
    std::vector<std::string> got;
    // Clearing the map before each case means a key exists only if its notification fired in this
    // frame.
    for (auto& [k, n] : fired) {
      EXPECT_EQ(n, 1) << k;
      got.push_back(k);
    }
    // The map iterates in key order, so the expected names are sorted to match: the row for 15
    // becomes comtempo, sempoder, semtempo.
    auto expected = c.expected;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(got, expected) << "at " << c.clock;
  }
}

TEST_F(FlowFixture, ClockAtZeroEndsTheRunOnce) {
  StartRunning();
  int over = 0, sem = 0, tempo = 0, changes = 0;
  gm()->m_bolacai.AddListener([&] { ++over; });
  gm()->sempoder.AddListener([&] { ++sem; });
  gm()->semtempo.AddListener([&] { ++tempo; });
  gm()->OnGameStateChange.Add([&](GameState) { ++changes; });
  // Less than one 0.02 s frame, so the single frame that follows uses the clock up.
  gm()->setTimeLeft(0.01f);
  Frames(1);
  EXPECT_EQ(gm()->state(), GameState::Gameover);
  EXPECT_EQ(over, 1);
  EXPECT_EQ(sem, 1);
  EXPECT_EQ(tempo, 1);
  const float clock = gm()->timeLeft();
  // After the end the clock stands still and the threshold notifications stop, although frames
  // keep running.
  Frames(10);
  EXPECT_EQ(gm()->timeLeft(), clock);
  EXPECT_EQ(sem, 1);
  gm()->GameOver();  // a second kill: the notification again, no state change
  EXPECT_EQ(over, 2);
  EXPECT_EQ(changes, 1);
  GameManager::AddExtraTime(30);  // time comes back, the run stays over
  EXPECT_GT(gm()->timeLeft(), 0);
  EXPECT_EQ(gm()->state(), GameState::Gameover);
}

TEST_F(FlowFixture, StatePublishesInOrderAndOnlyOnChange) {
  Load();
  std::vector<std::string> log;
  Published(gm(), log);
  gm()->setState(GameState::Initializing);
  EXPECT_TRUE(log.empty());
  gm()->setState(GameState::Running);
  EXPECT_EQ(log, (std::vector<std::string>{"state=\"Running\"", "inPlayMode=true", "canRestart=true"}));
  log.clear();
  gm()->setTimeLeft(gm()->timeLeft());
  EXPECT_EQ(log.size(), 1u);  // an equal clock still publishes
}

TEST_F(FlowFixture, GateSavesTheRecordAndOpensTheDoorAtItsSpeed) {
  StartRunning();
  // Negative means the gate has not been reached. The clock is read inside the notification
  // because it keeps running afterwards, and the stored record has to match that moment.
  float clockAtGate = -1;
  Checkpoint::OnPlayerEnter.Add([&](Checkpoint*) { clockAtGate = gm()->timeLeft(); });
  Transform* panel = Find("Segment1/Checkpoint1/Door/Panel")->transform();
  PlaceBall(Activator(1));
  Until([&] { return clockAtGate >= 0; }, 1);
  ASSERT_GE(clockAtGate, 0);
  // The record holds the difference from the level's 60 s start, not the clock itself: a gate
  // reached at 58.5 would store "-1.5".
  const std::string expected =
      "{\"timeLeft\": \"" + engine::UiFormat::FormatGeneral(clockAtGate - 60.f) + "\", \"finalized\": \"True\"}";
  EXPECT_EQ(PlayerPrefs::GetString("Flow1"), expected);
  EXPECT_TRUE(config(1)->finalized());
  EXPECT_NEAR(config(2)->bonusTime(), clockAtGate, 1e-4);  // the next level starts with this clock
  EXPECT_TRUE(Find("Segment2")->activeSelf());
  EXPECT_EQ(gm()->state(), GameState::Running);

  // The door waits 0.5-1.5 s, then travels 4.5 units at 6 per second.
  const double startedAfter = Until([&] { return panel->position().y < 1.5f - 1e-4f; }, 3);
  // The bounds are the 0.5 to 1.5 s wait, widened by a frame or two because time is only sampled
  // once per 0.02 s step.
  EXPECT_GE(startedAfter, 0.48);
  EXPECT_LE(startedAfter, 1.54);
  // From y = 1.5 down to -3 at that speed takes 4.5 / 6 = 0.75 s.
  const double travel = Until([&] { return panel->position().y <= -3.f + 1e-4f; }, 3);
  EXPECT_NEAR(travel, 0.75, 0.05);

  // Rolling out and in again reports nothing new until a retry.
  int enters = 0;
  Checkpoint::OnPlayerEnter.Add([&](Checkpoint*) { ++enters; });
  PlaceBall(Activator(1) + Vec3(0, 0, -5));
  Frames(3);
  PlaceBall(Activator(1));
  Frames(3);
  EXPECT_EQ(enters, 0);
  // Both handlers capture locals of this test by reference, and the list belongs to the class, so
  // they are removed before those locals go away.
  Checkpoint::OnPlayerEnter.Clear();
}

TEST_F(FlowFixture, PassingTheDeactivatorMovesPlayToTheNextSegment) {
  StartRunning();
  PlaceBall(Activator(1));
  // Gives the gate frames in which to notice the ball before it is moved on to the deactivator.
  Frames(3);
  int changes = 0;
  gm()->OnLevelChange.Add([&](Checkpoint* c) {
    ++changes;
    EXPECT_EQ(c, checkpoint(2));
  });
  PlaceBall(Deactivator(1));
  Until([&] { return changes > 0; }, 1);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(gm()->currentCheckpoint.get(), checkpoint(2));
  EXPECT_EQ(GameManager::currentLevelConfig(), config(2));
  EXPECT_EQ(gm()->state(), GameState::Running);
  EXPECT_FALSE(Find("Segment1")->activeSelf());
  EXPECT_EQ(ball()->startPos, Respawn(2));
  // The recorded path starts over with the new respawn point alone, so nothing from segment 1 is
  // left in it.
  EXPECT_EQ(ball()->travelledPaths, std::vector<Vec3>{Respawn(2)});
}

TEST_F(FlowFixture, KillVolumeEndsTheRunAndFreezesTheBall) {
  StartRunning();
  int killed = 0;
  ball()->onGetKilled.Add([&] { ++killed; });
  PlaceBall({4, 0.5f, 10});
  Until([&] { return killed > 0; }, 1);
  EXPECT_EQ(gm()->state(), GameState::Gameover);
  EXPECT_TRUE(ball()->m_Rigidbody()->isKinematic);
  EXPECT_TRUE(gm()->canRestart());
  EXPECT_FALSE(gm()->inPlayMode());
}

TEST_F(FlowFixture, RetryRewindsBallBonusAndClockThenCountsAgain) {
  StartRunning();
  // Record a path: two points more than ~3.9 units apart.
  PlaceBall({0, 0.5f, 7});
  Frames(2);
  PlaceBall({0, 0.5f, 13});
  Frames(2);
  // The start at z = 2 plus the stops at 7 and 13 make three points, with gaps of 5 and 6 units.
  ASSERT_GE(ball()->travelledPaths.size(), 3u);
  // Push the bonus into the kill pit: +30 once, then it freezes.
  auto* bonus = FindFirstObjectOfType<BonusTime>();
  ASSERT_NE(bonus, nullptr);
  const Vec3 bonusStart = bonus->transform()->position();
  int gained = 0;
  float amount = 0;
  gm()->OnGetExtraTime.Add([&](float a) {
    ++gained;
    amount = a;
  });
  bonus->transform()->setPosition({4, 0.5f, 10});
  Until([&] { return gained > 0; }, 1);
  EXPECT_EQ(gained, 1);
  EXPECT_FLOAT_EQ(amount, 30.f);
  EXPECT_TRUE(bonus->m_Rigidbody->isKinematic);
  Frames(10);
  EXPECT_EQ(gained, 1);

  // Sampled at the change to Initializing, so it proves that the clock is back at 60, without the
  // 30 s just earned, before the new count begins.
  float clockWhenCounting = -1;
  gm()->OnGameStateChange.Add([&](GameState s) {
    if (s == GameState::Initializing) clockWhenCounting = gm()->timeLeft();
  });
  gm()->Retry();
  EXPECT_EQ(gm()->state(), GameState::Restarting);
  EXPECT_FALSE(ball()->ready());
  EXPECT_FALSE(bonus->ready());
  gm()->Retry();  // already restarting: nothing
  const double rewind = Until([&] { return gm()->state() == GameState::Initializing; }, 3);
  EXPECT_NEAR(rewind, 0.9, 0.06);
  EXPECT_FLOAT_EQ(clockWhenCounting, 60.f);
  const Vec3 p = ball()->transform()->position();
  EXPECT_NEAR(glm::distance(p, Respawn(1)), 0.f, 1e-3f);
  EXPECT_TRUE(ball()->ready());
  EXPECT_FALSE(ball()->m_Rigidbody()->isKinematic);
  // 0.9 s of rewind plus 0.7 s is 1.6 s, just past the end of that glide.
  Seconds(0.7);  // the bonus's second glide ends at 1.5 s
  EXPECT_NEAR(glm::distance(bonus->transform()->position(), bonusStart), 0.f, 1e-3f);
  EXPECT_FALSE(bonus->pointsHasGived);
  const double count = Until([&] { return gm()->state() == GameState::Running; }, 5);
  // Time since the retry less the nominal 0.9 s rewind, which leaves the length of the count: 2.34
  // + 0.7 + 0.9 - 0.9 = 3.04.
  EXPECT_NEAR(count + 0.7 + rewind - 0.9, 3.04, 0.15);
  // The bonus can be earned again.
  bonus->transform()->setPosition({4, 0.5f, 10});
  Until([&] { return gained > 1; }, 1);
  EXPECT_EQ(gained, 2);
}

TEST_F(FlowFixture, RetryDuringTheCountdownLeavesOneCountAndStartsOnlyAfterTheNewOne) {
  Load();
  Seconds(1.5);
  ASSERT_EQ(gm()->state(), GameState::Initializing);
  gm()->Retry();
  EXPECT_EQ(gm()->state(), GameState::Restarting);
  // No frame has run since the retry, so the old overlay must be gone from lookups as soon as the
  // call returns.
  EXPECT_EQ(FindObjectsOfType<Countdown>().size(), 0u);
  // The old count would have ended about 1.5 s from now; the state must not jump to Running
  // during the rewind, and once the new count runs there is exactly one overlay.
  bool ranEarly = false;
  double t = 0;
  while (gm()->state() != GameState::Running && t < 8) {
    Frames(1);
    t += 0.02;
    if (gm()->state() == GameState::Running && t < 0.9 + 3.0) ranEarly = true;
    EXPECT_LE(FindObjectsOfType<Countdown>().size(), 1u);
  }
  EXPECT_FALSE(ranEarly);
  EXPECT_EQ(gm()->state(), GameState::Running);
  EXPECT_NEAR(t, 0.9 + 3.04, 0.15);
}

TEST_F(FlowFixture, LastGateSavesAndLeavesThroughTheTransition) {
  StartRunning();
  // The gates are taken in order, activator before deactivator, because passing a deactivator is
  // what makes the next checkpoint current.
  for (int i = 1; i <= 2; ++i) {
    PlaceBall(Activator(i));
    Frames(3);
    PlaceBall(Deactivator(i));
    Frames(3);
    ASSERT_EQ(gm()->currentCheckpoint.get(), checkpoint(i + 1));
  }
  LogCapture log;
  PlaceBall(Activator(3));
  Frames(3);
  EXPECT_TRUE(log.Contains("Ultimo checkpoint", LogLevel::Info));
  // Only the finished flag is searched for, as the exact clock at this gate is not captured.
  EXPECT_NE(PlayerPrefs::GetString("Flow3").find("\"finalized\": \"True\""), std::string::npos);
  Until([&] { return SceneManager::GetActiveScene().name() == "Menu"; }, 4);
  // Menu comes first in the build list given in SetUp, hence index 0.
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 0);
  Seconds(1.5);  // the clearing fade, then the overlay removes itself
  EXPECT_EQ(Find("SceneTransition (Clone)"), nullptr);
}

TEST_F(FlowFixture, QuitToMainMenuLoadsTheMenu) {
  StartRunning();
  gm()->QuitToMainMenu();
  EXPECT_EQ(gm()->state(), GameState::Restarting);
  Until([&] { return SceneManager::GetActiveScene().name() == "Menu"; }, 2);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
}

TEST_F(FlowFixture, ReenteringTheLevelLeavesOneHandlerPerNotification) {
  // The handler lists outlive a scene, so a level that failed to remove its handlers would show a
  // count of 2 in the second round and 3 in the third.
  for (int round = 0; round < 3; ++round) {
    Load("Flow");
    Frames(2);
    EXPECT_EQ(Checkpoint::OnPlayerEnter.Count(), 1);
    EXPECT_EQ(Checkpoint::OnPlayerExit.Count(), 1);
    Load("Menu");
    EXPECT_EQ(Checkpoint::OnPlayerEnter.Count(), 0);
  }
}

TEST_F(FlowFixture, LevelChosenFromTheMapStartsAtItsCheckpoint) {
  // Must come before the load: the level picks its starting checkpoint from this config while it
  // starts.
  GameManager::setCurrentLevelConfig(config(2));
  Load();
  EXPECT_EQ(gm()->currentCheckpoint.get(), checkpoint(2));
  EXPECT_FALSE(Find("Segment1")->activeSelf());
  EXPECT_TRUE(Find("Segment2")->activeSelf());
  EXPECT_EQ(ball()->transform()->position(), Respawn(2));
}

TEST_F(FlowFixture, SkipCountdownWorksOnlyInsideTheEditor) {
  Load();
  gm()->skipCountdown = true;
  // Called by hand to repeat the start-up step with the flag set, first outside the editor and
  // then inside it.
  gm()->PreInitialize();
  EXPECT_EQ(gm()->state(), GameState::Initializing);  // a built game always counts
  Platform::setEditor(true);
  gm()->PreInitialize();
  EXPECT_EQ(gm()->state(), GameState::Running);
  Platform::setEditor(false);
}
