#pragma once
// The three-segment fixture level (tests/fixtures/levelflow) loaded into a fresh engine,
// with the preferences store in a temporary folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Platform.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/Resources.h"
#include "engine/physics/Physics.h"
#include "game/core/BonusTime.h"
#include "game/core/Checkpoint.h"
#include "game/core/Countdown.h"
#include "game/core/Database.h"
#include "game/core/Door.h"
#include "game/core/GameManager.h"
#include "game/core/NewLevelConfig.h"
#include "game/player/Ball.h"

namespace flowtest {

using namespace engine;
using namespace game;

class FlowFixture : public ::testing::Test {
 protected:
  std::unique_ptr<Runtime> rt;
  std::string prefsDir;

  void SetUp() override {
    char tmpl[] = "/tmp/tiltrun-flow-XXXXXX";
    prefsDir = mkdtemp(tmpl);
    PlayerPrefs::SetDirectory(prefsDir);  // an empty folder: each runtime's store starts empty
    Resources::SetRoot("");
    Resources::SetRoot(std::string(TILTRUN_FIXTURES) + "/levelflow");
    Database::Forget();
    GameManager::setCurrentLevelConfig(nullptr);
    Platform::setEditor(false);
    rt = std::make_unique<Runtime>();
    Resources::InstallSceneResolver(*rt);
    rt->SetBuildList({"Menu", "Flow"});
  }
  void TearDown() override {
    rt.reset();
    std::filesystem::remove_all(prefsDir);
  }

  void Load(const std::string& scene = "Flow") { ASSERT_TRUE(rt->LoadNow(scene)); }
  void Frames(int n, double dt = 0.02) {
    for (int i = 0; i < n; ++i) rt->Frame(dt);
  }
  void Seconds(double s, double dt = 0.02) { Frames(static_cast<int>(s / dt + 0.5), dt); }
  // Runs frames until the condition holds (or the limit); returns the seconds it took.
  template <class F>
  double Until(F cond, double limit = 10, double dt = 0.02) {
    double t = 0;
    while (!cond() && t < limit) {
      rt->Frame(dt);
      t += dt;
    }
    return t;
  }

  GameManager* gm() { return GameManager::Instance(); }
  Ball* ball() { return FindFirstObjectOfType<Ball>(); }
  Checkpoint* checkpoint(int i) {
    auto* go = Find("Segment" + std::to_string(i) + "/Checkpoint" + std::to_string(i));
    return go ? go->GetComponent<Checkpoint>() : nullptr;
  }
  NewLevelConfig* config(int i) { return Resources::LoadAsset<NewLevelConfig>("Flow" + std::to_string(i)); }
  void PlaceBall(const Vec3& p) {
    Ball* b = ball();
    b->transform()->setPosition(p);
    if (b->m_Rigidbody() && !b->m_Rigidbody()->isKinematic) {
      b->m_Rigidbody()->setVelocity(Vec3(0.f));
      b->m_Rigidbody()->setAngularVelocity(Vec3(0.f));
    }
  }
  // Loads the level and lets the countdown finish.
  void StartRunning() {
    Load();
    Until([&] { return gm()->state() == GameState::Running; });
    ASSERT_EQ(gm()->state(), GameState::Running);
  }
  // Positions of the fixture's volumes (segment i starts at z = 30 (i - 1)).
  static Vec3 Activator(int i) { return {0, 1, 30.f * (i - 1) + 26}; }
  static Vec3 Deactivator(int i) { return {0, 1, 30.f * (i - 1) + 31.5f}; }
  static Vec3 Respawn(int i) { return {0, 0.5f, 30.f * (i - 1) + 2}; }
};

}  // namespace flowtest
