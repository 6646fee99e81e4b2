// A recorded run played back in the same program: every physics step puts the ball at
// the recorded position to the bit, in frames of any length, as often as it is played.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Runtime.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/Resources.h"
#include "game/core/Database.h"
#include "game/core/GameManager.h"
#include "game/core/NewLevelConfig.h"
#include "game/player/Autopilot.h"
#include "game/player/Ball.h"
#include "game/player/ReplayPlayer.h"
#include "game/player/ReplayRecorder.h"
#include "tests/support/ScratchDir.h"

namespace {

using namespace engine;
using namespace game;

struct Steps {
  std::vector<Vec3> positions;  // the ball's position at the start of every step
  float clock = 0;              // at the end
};

class ReplaySteps : public ::testing::Test {
 protected:
  void SetUp() override {
    PlayerPrefs::SetDirectory(testsupport::ScratchDir("replaysteps"));
    Resources::SetRoot(std::string(TILTRUN_SOURCE_DIR) + "/assets");
    Database::Forget();
  }
  static void Watch(Runtime& rt, Steps& out) {
    rt.sceneLoaded.Add([&out](Scene, int) {
      if (GameManager* gm = GameManager::Instance())
        if (Ball* ball = dynamic_cast<Ball*>(gm->ball.get()))
          (void)ball->OnStepInput.Add([&out, ball](const Ball::StepInput&) { out.positions.push_back(ball->transform()->position()); });
    });
  }
  static Runtime& Open(Runtime& rt) {
    // Each run reads the levels' records, as the game does at start (the level list is
    // the run's own resource).
    Database::Forget();
    for (NewLevelConfig* c : Database::instance()->LevelConfigs) c->Load();
    Resources::InstallSceneResolver(rt);
    rt.SetBuildList({"Menu", "f1"});
    return rt;
  }
};

bool SameBits(const Vec3& a, const Vec3& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST_F(ReplaySteps, PlayedTwiceAndAtOtherFrameRatesEveryStepIsTheRecordedOne) {
  // The autopilot plays the first level; the recorder keeps the run at its gate.
  Steps recorded;
  {
    Runtime rt;
    Open(rt);
    GameManager::setCurrentLevelConfig(nullptr);
    Watch(rt, recorded);
    GameObject* kept = GameObject::Create("Kept");
    DontDestroyOnLoad(kept);
    kept->AddComponent<Autopilot>();
    ReplayRecorder* recorder = kept->AddComponent<ReplayRecorder>();
    ASSERT_TRUE(rt.LoadNow("f1"));
    for (int i = 0; i < 5000 && recorder->savedCount() == 0; ++i) rt.Frame(0.02);
    ASSERT_EQ(recorder->savedCount(), 1) << "the first level's gate";
  }
  Replay run;
  std::string error;
  ASSERT_TRUE(Replay::Load(Replay::PathFor("Level1"), run, error)) << error;
  ASSERT_EQ(run.gates.size(), 1u);
  ASSERT_GE(recorded.positions.size(), run.input.size());
  recorded.positions.resize(run.input.size());
  recorded.clock = run.gates.back().clock;

  struct Case {
    const char* name;
    double frameTime;
  } cases[] = {{"50 fps", 0.02}, {"50 fps again", 0.02}, {"30 fps", 1.0 / 30}, {"60 fps", 1.0 / 60}, {"144 fps", 1.0 / 144}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Steps played;
    Runtime rt;
    Open(rt);
    Watch(rt, played);
    ReplayPlayer* player = ReplayPlayer::Create(run, "Level1.json");
    player->quitWhenDone = true;
    ASSERT_TRUE(rt.LoadNow(run.scene));
    for (int i = 0; i < 20000 && player->outcome() == ReplayPlayer::Outcome::Playing; ++i) rt.Frame(c.frameTime);
    EXPECT_EQ(player->outcome(), ReplayPlayer::Outcome::Matched) << player->why();
    ASSERT_GE(played.positions.size(), recorded.positions.size());
    size_t differ = 0;
    for (size_t s = 0; s < recorded.positions.size(); ++s)
      if (!SameBits(played.positions[s], recorded.positions[s]) && differ++ == 0)
        ADD_FAILURE() << "step " << s << " first differs";
    EXPECT_EQ(differ, 0u) << "of " << recorded.positions.size() << " steps";
    ASSERT_EQ(player->gates().size(), 1u);
    EXPECT_EQ(std::memcmp(&player->gates()[0].clock, &recorded.clock, sizeof(float)), 0);
  }
}

}  // namespace
