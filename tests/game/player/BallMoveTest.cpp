// Ball.Move on the shipped level: the latest input drives every physics step until the
// next Move, so the ball rolls the same at any frame rate.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/core/Runtime.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/Resources.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameManager.h"
#include "game/player/Ball.h"
#include "tests/support/ScratchDir.h"

namespace {

using namespace engine;
using namespace game;

struct Rolled {
  long long start = 0;  // the step the input began at
  Vec3 velocity{0.f};
  Vec3 position{0.f};
};

// Loads f1 at its first level, lets the ball settle on its respawn point for at least
// `settle` steps (to the first frame's end after them), then holds `input` (Move once a
// frame, as the controls do) for `steps` physics steps at frames of `frameTime`.
Rolled HoldInput(double frameTime, long long settle, Vec2 input, int steps) {
  PlayerPrefs::SetDirectory(testsupport::ScratchDir("ballmove"));
  Resources::SetRoot(std::string(TILTRUN_SOURCE_DIR) + "/assets");
  GameManager::setCurrentLevelConfig(nullptr);
  Rolled out;
  Runtime rt;
  Resources::InstallSceneResolver(rt);
  rt.SetBuildList({"f1"});
  std::string error;
  EXPECT_TRUE(rt.LoadNow("f1", &error)) << error;
  Ball* ball = FindFirstObjectOfType<Ball>();
  EXPECT_NE(ball, nullptr);
  if (!ball) return out;
  while (ball->stepCount() < settle) rt.Frame(frameTime);
  const long long start = out.start = ball->stepCount();
  // Frames stop at the step count, not the wall: a frame may hold several steps.
  while (ball->stepCount() < start + steps) {
    ball->Move(input.x, input.y);
    rt.Frame(frameTime);
    if (ball->stepCount() > start + steps) ADD_FAILURE() << "a frame ran past the measured steps at " << frameTime;
  }
  out.velocity = ball->m_Rigidbody()->velocity();
  out.position = ball->transform()->position();
  return out;
}

bool SameBits(Vec3 a, Vec3 b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(BallMove, HeldInputRollsTheSameAtEveryFrameRate) {
  // Each run is cut where the ball has run exactly 50 steps (1 s of game time): at 1/33
  // or 1/144 s a frame's end seldom falls on a step. Before the mend 20 fps gave 1.16 m/s.
  const Rolled fifty = HoldInput(0.02, 60, Vec2(0.f, 1.f), 50);
  const float speed = glm::length(Vec3(fifty.velocity.x, 0.f, fifty.velocity.z));
  EXPECT_NEAR(speed, 3.18f, 0.05f) << "1 s of forward input at 50 steps a second (the ball feel of f1.py)";
  struct Case {
    const char* name;
    double frameTime;
  } cases[] = {{"20 fps", 0.05}, {"30 fps", 1.0 / 30}, {"33 fps", 1.0 / 33}, {"60 fps", 1.0 / 60}, {"144 fps", 1.0 / 144}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Rolled r = HoldInput(c.frameTime, 60, Vec2(0.f, 1.f), 50);
    // The input starts where this frame rate's frame ends; the reference starts there too.
    const Rolled reference = r.start == fifty.start ? fifty : HoldInput(0.02, r.start, Vec2(0.f, 1.f), 50);
    EXPECT_TRUE(SameBits(r.velocity, reference.velocity))
        << "speed " << glm::length(r.velocity) << " against " << glm::length(reference.velocity);
    EXPECT_TRUE(SameBits(r.position, reference.position));
  }
}

TEST(BallMove, MoveKeepsItsClampAndTheLatestCallWins) {
  PlayerPrefs::SetDirectory(testsupport::ScratchDir("ballmove"));
  Runtime rt;
  Ball* ball = GameObject::Create("Ball")->AddComponent<Ball>();
  struct Case {
    Vec2 in;
    Vec3 stored;
  } cases[] = {{{3, 4}, {0.6f, 0, 0.8f}}, {{0.3f, 0.4f}, {0.3f, 0, 0.4f}}, {{0, 0}, {0, 0, 0}}, {{-2, 0}, {-1, 0, 0}}};
  for (const Case& c : cases) {
    ball->Move(c.in.x, c.in.y);
    EXPECT_NEAR(glm::length(ball->moveDirection - c.stored), 0.f, 1e-6f) << c.in.x << ", " << c.in.y;
  }
  ball->Move(1, 0);
  ball->Move(0, 0.5f);  // two calls before a step: the second is the input
  EXPECT_EQ(ball->moveDirection, Vec3(0, 0, 0.5f));
}

}  // namespace
