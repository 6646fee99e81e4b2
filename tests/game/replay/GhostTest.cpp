// The ghost of a level's best run on the shipped level: it rolls the recorded points by
// game time since the level began, translucent, and stays away when switched off in the
// settings or when the best run no longer fits the level.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/Resources.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/Database.h"
#include "game/core/GameManager.h"
#include "game/core/NewLevelConfig.h"
#include "game/core/Replay.h"
#include "game/player/Ghost.h"
#include "tests/support/ScratchDir.h"

namespace {

using namespace engine;
using namespace game;

class GhostOnLevel : public ::testing::Test {
 protected:
  void SetUp() override {
    PlayerPrefs::SetDirectory(testsupport::ScratchDir("ghost"));
    Resources::SetRoot(std::string(TILTRUN_SOURCE_DIR) + "/assets");
    Database::Forget();
    GameManager::setCurrentLevelConfig(nullptr);
  }
  // A best run of Level1 whose ghost goes straight along +z, one unit a point.
  static Replay BestRun() {
    Replay r;
    r.level = r.startLevel = "Level1";
    r.contentHash = Replay::ContentHash("f1");
    r.input.assign(100, Replay::Step{});
    r.gates.push_back({"Level1", 100, 150.f});
    r.ghostFrom = 150;
    r.ghostEvery = 5;
    for (int i = 0; i < 8; ++i) r.ghost.push_back(Vec3(0.f, 1.f, static_cast<float>(i)));
    return r;
  }
  // Loads f1 with the ghost kept across loads, runs to `steps` fixed steps after the
  // level's countdown ended and gives the ghost.
  Ghost* PlayTo(Runtime& rt, long long steps) {
    Resources::InstallSceneResolver(rt);
    rt.SetBuildList({"Menu", "f1"});
    GameObject* kept = GameObject::Create("Ghost");
    DontDestroyOnLoad(kept);
    Ghost* ghost = kept->AddComponent<Ghost>();
    EXPECT_TRUE(rt.LoadNow("f1"));
    GameManager* gm = GameManager::Instance();
    for (int i = 0; i < 1000 && gm->state() != GameState::Running; ++i) rt.Frame(0.02);
    const long long start = rt.time().fixedStepCount;
    while (rt.time().fixedStepCount < start + steps) rt.Frame(0.02);
    return ghost;
  }
};

TEST_F(GhostOnLevel, RollsTheBestRunsPointsByGameTimeSinceTheLevelBegan) {
  Runtime rt;  // the run's resources give the level's hash
  std::string error;
  ASSERT_TRUE(BestRun().Save(Replay::PathFor("Level1"), error)) << error;
  Ghost* ghost = PlayTo(rt, 12);  // 12 steps in: between points 2 and 3, 2/5 of the way
  ASSERT_TRUE(ghost->showing());
  EXPECT_EQ(ghost->level(), "Level1");
  const Vec3 at = ghost->sphere()->transform()->position();
  EXPECT_NEAR(at.z, 2.4f, 1e-4f);
  EXPECT_NEAR(at.y, 1.f, 1e-5f);
  auto* renderer = ghost->sphere()->GetComponent<MeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_TRUE(renderer->sharedMaterial()->transparent());
  EXPECT_LT(renderer->sharedMaterial()->color().a, 1.f);
  // Past its last point the best run was at its gate: the ghost is gone.
  for (int i = 0; i < 40; ++i) rt.Frame(0.02);
  EXPECT_FALSE(ghost->showing());
}

TEST_F(GhostOnLevel, NoGhostWhenSwitchedOffMissingOrOutOfDate) {
  struct Case {
    const char* name;
    bool setting;
    bool save;
    std::string hash;  // empty: the level's own
  } cases[] = {{"switched off", false, true, ""}, {"no best run", true, false, ""}, {"recorded on another level", true, true, "0000000000000000"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerPrefs::SetDirectory(testsupport::ScratchDir(std::string("ghost-") + (c.setting ? "on" : "off") + (c.save ? "-saved" : "")));
    Runtime rt;  // the setting and the level's hash belong to this run
    Ghost::setEnabledInSettings(c.setting);
    Replay run = BestRun();
    if (!c.hash.empty()) run.contentHash = c.hash;
    std::string error;
    if (c.save) {
      ASSERT_TRUE(run.Save(Replay::PathFor("Level1"), error)) << error;
    }
    Ghost* ghost = PlayTo(rt, 12);
    EXPECT_FALSE(ghost->showing());
    EXPECT_TRUE(ghost->level().empty());
  }
}

}  // namespace
