// Retries in a recorded run on the shipped level: the autopilot plays the first levels at
// 60 frames a second and the player retries twice in Level3 (mid-run, then during the
// rewind's countdown) and once in Level4 once its bonus ball is in the lava. Every level is still recorded, and the run plays
// back at other frame rates to the bit: the ball and the bonus balls at every step, the
// glides back, the clock each time a level starts running, every gate. A fall followed by
// a retry plays back too; the same file with the retry moved or taken out diverges.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Runtime.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/Resources.h"
#include "game/core/BonusTime.h"
#include "game/core/Checkpoint.h"
#include "game/core/Database.h"
#include "game/core/GameManager.h"
#include "game/core/NewLevelConfig.h"
#include "game/core/Replay.h"
#include "game/player/Autopilot.h"
#include "game/player/Ball.h"
#include "game/player/ReplayPlayer.h"
#include "game/player/ReplayRecorder.h"
#include "tests/support/ScratchDir.h"

namespace {

using namespace engine;
using namespace game;

// What the simulation did, step by step.
struct Trace {
  std::vector<Vec3> ball;       // the ball's position at the start of every step
  std::vector<Vec3> bonuses;    // every bonus ball's, at the same moments
  std::vector<long long> restartAt;  // the steps at which a retry began
  std::vector<long long> runningAt;  // the steps at which the level ran again after them
  std::vector<float> runningClock;   // the clock then
  bool rewinding = false;
};

bool SameBits(const Vec3& a, const Vec3& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool BonusGiven() {
  for (BonusTime* b : FindObjectsOfType<BonusTime>())
    if (b->pointsHasGived) return true;
  return false;
}

std::string LevelNow() {
  NewLevelConfig* c = GameManager::currentLevelConfig();
  return c ? c->levelName() : "";
}

class ReplayRetry : public ::testing::Test {
 protected:
  void SetUp() override {
    m_prefs = testsupport::ScratchDir("replayretry");
    PlayerPrefs::SetDirectory(m_prefs);
    Resources::SetRoot(kAssets);
    Database::Forget();
  }
  static Runtime& Open(Runtime& rt) {
    Database::Forget();
    for (NewLevelConfig* c : Database::instance()->LevelConfigs) c->Load();
    Resources::InstallSceneResolver(rt);
    rt.SetBuildList({"Menu", "f1"});
    return rt;
  }
  // Follows the loaded level: call right after the level scene is loaded.
  static Ball* Watch(Trace& out) {
    GameManager* gm = GameManager::Instance();
    Ball* ball = gm ? dynamic_cast<Ball*>(gm->ball.get()) : nullptr;
    if (!ball) return nullptr;
    std::vector<Handle<BonusTime>> bonuses;
    for (BonusTime* b : FindObjectsOfType<BonusTime>(true)) bonuses.emplace_back(b);  // later segments wait inactive
    (void)ball->OnStepInput.Add([&out, ball, bonuses](const Ball::StepInput&) {
      out.ball.push_back(ball->transform()->position());
      for (const auto& b : bonuses) out.bonuses.push_back(b ? b->transform()->position() : Vec3(-1.f));
    });
    (void)gm->OnGameStateChange.Add([&out, gm, ball](GameState s) {
      if (s != GameState::Running || !out.rewinding) return;
      out.rewinding = false;
      out.runningAt.push_back(ball->stepCount());
      out.runningClock.push_back(gm->timeLeft());
    });
    (void)gm->OnRestart.Add([&out, ball] {
      out.restartAt.push_back(ball->stepCount());
      out.rewinding = true;
    });
    return ball;
  }
  static inline const std::string kAssets = std::string(TILTRUN_SOURCE_DIR) + "/assets";
  std::string m_prefs;
};

// The built game on `file`: its exit code and its lines.
std::pair<int, std::vector<std::string>> PlayInTheGame(const std::string& prefs, const std::string& file, const char* frame) {
  const std::string cmd = std::string(TILTRUN_BINARY) + " --headless --frames 200000 --assets " + std::string(TILTRUN_SOURCE_DIR) +
                          "/assets --prefs " + prefs + " --fixed-frame-time " + frame + " --replay " + file + " 2>/dev/null";
  std::pair<int, std::vector<std::string>> r{-1, {}};
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::string out;
  std::array<char, 4096> buf{};
  for (size_t n; (n = fread(buf.data(), 1, buf.size(), p)) > 0;) out.append(buf.data(), n);
  const int status = pclose(p);
  r.first = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) r.second.push_back(line);
  return r;
}

TEST_F(ReplayRetry, RunWithRetriesIsRecordedOnAndPlaysBackToTheBitAtOtherFrameRates) {
  constexpr double kRecorded = 1.0 / 60;
  Trace recorded;
  int saved = 0;
  {
    Runtime rt;
    Open(rt);
    GameManager::setCurrentLevelConfig(nullptr);
    GameObject* kept = GameObject::Create("Kept");
    DontDestroyOnLoad(kept);
    kept->AddComponent<Autopilot>();
    ReplayRecorder* recorder = kept->AddComponent<ReplayRecorder>();
    ASSERT_TRUE(rt.LoadNow("f1"));
    Ball* ball = Watch(recorded);
    ASSERT_NE(ball, nullptr);
    GameManager* gm = GameManager::Instance();
    // When the level now being played began (its door, or its countdown's end), and when
    // the current countdown began.
    long long since = 0, countingSince = 0;
    gm->OnLevelChange.Add([&](Checkpoint*) { since = ball->stepCount(); });
    gm->OnGameStateChange.Add([&](GameState s) {
      if (s == GameState::Running) since = ball->stepCount();
      if (s == GameState::Initializing) countingSince = ball->stepCount();
    });
    int retries = 0;
    for (int i = 0; i < 40000 && recorder->savedCount() < 5; ++i) {
      rt.Frame(kRecorded);
      const long long in = ball->stepCount() - since;
      // Pressed between frames, as the keys and the HUD's buttons do.
      if (retries == 0 && LevelNow() == "Level3" && gm->state() == GameState::Running && in >= 150) {
        gm->Retry();
        ++retries;
      } else if (retries == 1 && gm->state() == GameState::Initializing && ball->stepCount() - countingSince >= 60) {
        gm->Retry();  // during the rewind's countdown
        ++retries;
      } else if (retries == 2 && LevelNow() == "Level4" && gm->state() == GameState::Running && BonusGiven() && in >= 250) {
        gm->Retry();  // the bonus ball, pushed into the lava, glides back too
        ++retries;
      }
    }
    ASSERT_EQ(retries, 3);
    saved = recorder->savedCount();
    ASSERT_EQ(Autopilot::Current()->outcome(), Autopilot::Outcome::Playing) << Autopilot::Current()->failure();
  }
  ASSERT_EQ(saved, 5) << "Level1 to Level5 each kept as a best run, the levels after a retry too";
  ASSERT_EQ(recorded.restartAt.size(), 3u);
  ASSERT_EQ(recorded.runningAt.size(), 2u) << "the second retry came before the first one's countdown ended";

  Replay level3, run;
  std::string error;
  ASSERT_TRUE(Replay::Load(Replay::PathFor("Level3"), level3, error)) << error;
  ASSERT_TRUE(Replay::Load(Replay::PathFor("Level5"), run, error)) << error;
  ASSERT_EQ(run.retries.size(), 3u);
  for (size_t i = 0; i < run.retries.size(); ++i) EXPECT_EQ(run.retries[i].step, recorded.restartAt[i]) << "retry " << i;
  EXPECT_EQ(level3.retries.size(), 2u) << "the retries before its gate";
  // Level3's time is the clock's: from its start after the last retry to its gate.
  EXPECT_TRUE(SameBits(level3.spent, recorded.runningClock[0] - level3.gates.back().clock)) << level3.spent;
  EXPECT_EQ(level3.ghostFrom, recorded.runningAt[0]) << "its ghost is the attempt that reached the gate";
  {
    std::ifstream two(Replay::PathFor("Level2")), five(Replay::PathFor("Level5"));
    EXPECT_EQ(nlohmann::json::parse(two)["version"], 1) << "a run without retries is written as before";
    EXPECT_EQ(nlohmann::json::parse(five)["version"], 2);
  }
  ASSERT_GE(recorded.ball.size(), run.input.size());
  const size_t steps = run.input.size();
  const size_t bonusCount = recorded.bonuses.size() / recorded.ball.size();
  ASSERT_GT(bonusCount, 0u) << "the level's bonus balls";

  struct Case {
    const char* name;
    double frameTime;
  } cases[] = {{"50 fps", 0.02}, {"30 fps", 1.0 / 30}, {"60 fps, as recorded", kRecorded}, {"144 fps", 1.0 / 144}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Trace played;
    Runtime rt;
    Open(rt);
    ReplayPlayer* player = ReplayPlayer::Create(run, "Level5.json");
    player->quitWhenDone = true;
    ASSERT_TRUE(rt.LoadNow(run.scene));
    ASSERT_NE(Watch(played), nullptr);
    for (int i = 0; i < 40000 && player->outcome() == ReplayPlayer::Outcome::Playing; ++i) rt.Frame(c.frameTime);
    EXPECT_EQ(player->outcome(), ReplayPlayer::Outcome::Matched) << player->why();
    ASSERT_GE(played.ball.size(), steps);
    size_t differ = 0;
    for (size_t s = 0; s < steps; ++s) {
      bool same = SameBits(played.ball[s], recorded.ball[s]);
      for (size_t b = 0; b < bonusCount; ++b) same = same && SameBits(played.bonuses[s * bonusCount + b], recorded.bonuses[s * bonusCount + b]);
      if (!same && differ++ == 0) ADD_FAILURE() << "step " << s << " first differs";
    }
    EXPECT_EQ(differ, 0u) << "of " << steps << " steps";
    EXPECT_EQ(played.restartAt, recorded.restartAt);
    EXPECT_EQ(played.runningAt, recorded.runningAt) << "each countdown after a retry ends at the recorded step";
    ASSERT_EQ(played.runningClock.size(), recorded.runningClock.size());
    for (size_t i = 0; i < played.runningClock.size(); ++i)
      EXPECT_TRUE(SameBits(played.runningClock[i], recorded.runningClock[i])) << "the clock a level runs again from, " << i;
    ASSERT_EQ(player->gates().size(), run.gates.size());
    for (size_t g = 0; g < run.gates.size(); ++g) EXPECT_TRUE(SameBits(player->gates()[g].clock, run.gates[g].clock)) << run.gates[g].level;
  }

  // The built game plays the file to its end (exit 0) in frames of other lengths.
  for (const char* frame : {"0.02", "0.0333333", "0.00694444"}) {
    SCOPED_TRACE(frame);
    const auto [code, lines] = PlayInTheGame(m_prefs, Replay::PathFor("Level5"), frame);
    EXPECT_EQ(code, 0);
    ASSERT_EQ(lines.size(), run.gates.size());
    for (size_t g = 0; g < lines.size(); ++g) {
      const auto line = nlohmann::json::parse(lines[g]);
      EXPECT_EQ(line["level"], run.gates[g].level);
      EXPECT_DOUBLE_EQ(line["clock"].get<double>(), std::round(static_cast<double>(run.gates[g].clock) * 1000.0) / 1000.0);
    }
  }
}

TEST_F(ReplayRetry, AFallThenARetryPlaysBackAndADifferentRetryDiverges) {
  // The player steers into a pit of Level3, waits on the game-over panel, then retries.
  constexpr double kRecorded = 1.0 / 60;
  Trace recorded;
  int saved = 0, falls = 0;
  {
    Runtime rt;
    Open(rt);
    GameManager::setCurrentLevelConfig(nullptr);
    GameObject* kept = GameObject::Create("Kept");
    DontDestroyOnLoad(kept);
    Autopilot* autopilot = kept->AddComponent<Autopilot>();
    ReplayRecorder* recorder = kept->AddComponent<ReplayRecorder>();
    ASSERT_TRUE(rt.LoadNow("f1"));
    Ball* ball = Watch(recorded);
    ASSERT_NE(ball, nullptr);
    GameManager* gm = GameManager::Instance();
    long long since = 0, overSince = -1;
    gm->OnLevelChange.Add([&](Checkpoint*) { since = ball->stepCount(); });
    gm->OnGameStateChange.Add([&](GameState s) {
      if (s == GameState::Gameover) {
        ++falls;
        overSince = ball->stepCount();
      }
    });
    bool steering = false, retried = false;
    for (int i = 0; i < 40000 && recorder->savedCount() < 3; ++i) {
      if (steering && gm->state() == GameState::Running) ball->Move(-1.f, 0.35f);  // as the keys would
      rt.Frame(kRecorded);
      if (!steering && !retried && LevelNow() == "Level3" && gm->state() == GameState::Running && ball->stepCount() - since >= 60) {
        steering = true;
        autopilot->setEnabled(false);
      } else if (steering && overSince >= 0 && ball->stepCount() - overSince >= 40) {
        gm->Retry();
        steering = false;
        retried = true;
        autopilot->setEnabled(true);
      }
    }
    ASSERT_TRUE(retried) << "the ball fell into a pit";
    saved = recorder->savedCount();
    ASSERT_EQ(autopilot->outcome(), Autopilot::Outcome::Playing) << autopilot->failure();
  }
  ASSERT_EQ(falls, 1);
  ASSERT_EQ(saved, 3) << "Level3, finished after the fall and the retry, is kept too";
  Replay run;
  std::string error;
  ASSERT_TRUE(Replay::Load(Replay::PathFor("Level3"), run, error)) << error;
  ASSERT_EQ(run.retries.size(), 1u);

  // Played back: the fall is no divergence, since the recording retries after it.
  for (double frame : {1.0 / 30, 1.0 / 144}) {
    SCOPED_TRACE(frame);
    Trace played;
    Runtime rt;
    Open(rt);
    ReplayPlayer* player = ReplayPlayer::Create(run, "Level3.json");
    player->quitWhenDone = true;
    ASSERT_TRUE(rt.LoadNow(run.scene));
    ASSERT_NE(Watch(played), nullptr);
    for (int i = 0; i < 40000 && player->outcome() == ReplayPlayer::Outcome::Playing; ++i) rt.Frame(frame);
    EXPECT_EQ(player->outcome(), ReplayPlayer::Outcome::Matched) << player->why();
    ASSERT_GE(played.ball.size(), run.input.size());
    size_t differ = 0;
    for (size_t s = 0; s < run.input.size(); ++s) differ += SameBits(played.ball[s], recorded.ball[s]) ? 0 : 1;
    EXPECT_EQ(differ, 0u) << "of " << run.input.size() << " steps";
  }

  // The same file with its retry moved, or taken out, no longer plays back.
  struct Case {
    const char* name;
    long long shift;  // steps the retry is moved by; 0: removed
    const char* says;
  } cases[] = {{"before the fall", -60, "the retry at step"},
               {"a step later", 1, "the gate of Level3 came at step"},
               {"removed", 0, "the ball was killed at step"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Replay changed = run;
    if (c.shift)
      changed.retries[0].step += c.shift;
    else
      changed.retries.clear();
    Runtime rt;
    Open(rt);
    ReplayPlayer* player = ReplayPlayer::Create(changed, "Level3.json");
    player->quitWhenDone = true;
    ASSERT_TRUE(rt.LoadNow(changed.scene));
    for (int i = 0; i < 40000 && player->outcome() == ReplayPlayer::Outcome::Playing; ++i) rt.Frame(0.02);
    EXPECT_EQ(player->outcome(), ReplayPlayer::Outcome::Diverged);
    EXPECT_NE(player->why().find(c.says), std::string::npos) << player->why();
  }
}

}  // namespace
