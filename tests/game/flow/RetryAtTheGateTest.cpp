// A retry between reaching a gate and its door starting to move, on the shipped level:
// the waiting door must stay shut and the segment played again keeps its own look.
#include "FlowFixture.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneLook.h"
#include "game/core/Trigger3D.h"
#include "game/core/SceneNames.h"
#include "tests/support/ScratchDir.h"

namespace flowtest {

class ShippedLevel : public FlowFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    rt.reset();
    Resources::SetRoot("");
    Resources::SetRoot(std::string(TILTRUN_SOURCE_DIR) + "/assets");
    Database::Forget();
    rt = std::make_unique<Runtime>();
    Resources::InstallSceneResolver(*rt);
    rt->SetBuildList({SceneNames::kMenu, SceneNames::kLevel});
  }
};

TEST_F(ShippedLevel, RetryWhileTheDoorWaitsKeepsItShutAndTheSegmentsLook) {
  Load(SceneNames::kLevel);
  Until([&] { return gm()->state() == GameState::Running; });
  ASSERT_EQ(gm()->state(), GameState::Running);
  Checkpoint* gate = checkpoint(1);
  ASSERT_TRUE(gate && gate->door && gate->door->doorTransform && gate->activator);
  SceneLook* own = Find("Segment1")->GetComponent<SceneLook>();
  SceneLook* next = Find("Segment2")->GetComponent<SceneLook>();
  ASSERT_TRUE(own && next);
  ASSERT_NE(own->fogColor, next->fogColor);  // else the look could not tell them apart
  const float shut = gate->door->doorTransform->position().y;

  bool reached = false;
  Checkpoint::OnPlayerEnter.Add([&](Checkpoint*) { reached = true; });
  PlaceBall(gate->activator->transform()->position());
  Until([&] { return reached; }, 1);
  ASSERT_TRUE(reached);
  EXPECT_EQ(RenderSettings::fogColor(), next->fogColor);  // the gate shows what lies ahead
  ASSERT_FLOAT_EQ(gate->door->doorTransform->position().y, shut);  // still waiting (0.5-1.5 s)

  gm()->Retry();
  EXPECT_EQ(RenderSettings::fogColor(), own->fogColor);
  Seconds(4);  // past the longest wait, the rewind and most of the count
  EXPECT_FLOAT_EQ(gate->door->doorTransform->position().y, shut);
  EXPECT_EQ(RenderSettings::fogColor(), own->fogColor);
  EXPECT_EQ(gm()->currentCheckpoint.get(), gate);

  // Reaching the gate again opens the door and shows the next look again.
  Until([&] { return gm()->state() == GameState::Running; });
  ASSERT_EQ(gm()->state(), GameState::Running);
  PlaceBall(gate->respawn->position());
  Frames(3);
  PlaceBall(gate->activator->transform()->position());
  Seconds(3);
  EXPECT_GT(std::abs(gate->door->doorTransform->position().y - shut), 1.f);
  EXPECT_EQ(RenderSettings::fogColor(), next->fogColor);
  Checkpoint::OnPlayerEnter.Clear();
}

}  // namespace flowtest
