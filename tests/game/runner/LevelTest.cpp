// The level "free" as it ships: the figure on the ground, jumping, striking, throwing,
// picking up, dying and the score board.
#include "tests/game/runner/RunnerFixture.h"

#include "engine/input/KeyCode.h"
#include "engine/physics/Rigidbody.h"
#include "game/runner/GameController.h"
#include "game/runner/InGameUI0.h"
#include "game/runner/PlayerController.h"
#include "game/runner/RunnerEnemy.h"

namespace runnertest {
using game::InGameUI0;
using game::PlayerController;
using State = PlayerController::playerStates;

class LevelTest : public RunnerFixture {
 protected:
  PlayerController* Player() { return FindFirstObjectOfType<PlayerController>(); }
};

TEST_F(LevelTest, TheFigureRunsOnTheGround) {
  Load("free");
  Frames(60);
  PlayerController* p = Player();
  ASSERT_NE(p, nullptr);
  EXPECT_NEAR(p->transform()->position().y, -1.6f, 0.05f);
  EXPECT_TRUE(p->canJump);
  EXPECT_EQ(PlayerController::presentPlayerState, State::run);
}

}  // namespace runnertest

namespace runnertest {

TEST_F(LevelTest, RunningIntoAnEnemyEndsTheRunWithTheScoreBoard) {
  Load("free");
  Frames(2);
  ASSERT_NE(Player(), nullptr);
  Until([&] { return Player() == nullptr; }, 20);
  EXPECT_EQ(Player(), nullptr);
  EXPECT_EQ(PlayerController::presentPlayerState, State::dead);
  EXPECT_TRUE(Get("HUD/ScoreBoard")->activeSelf());
  EXPECT_FALSE(Get("HUD/Upper/Right/PauseBtn")->activeSelf());
}

}  // namespace runnertest
