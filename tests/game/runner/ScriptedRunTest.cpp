// A scripted run of the shipped level: the timeline jumps, strikes and throws; the run
// picks weapons up on the way. What each did is watched frame by frame.
#include "tests/game/runner/RunnerFixture.h"

#include "engine/input/InputScript.h"
#include "game/runner/InGameUI0.h"
#include "game/runner/PlayerController.h"
#include "game/runner/RunnerWeapon.h"

namespace runnertest {
using game::PlayerController;
using State = PlayerController::playerStates;

class ScriptedRunTest : public RunnerFixture {};

TEST_F(ScriptedRunTest, TheTimelineJumpsStrikesThrowsAndPicksUp) {
  Load("free");
  InputScript script;
  std::string error;
  ASSERT_TRUE(script.Load(std::string(TILTRUN_FIXTURES) + "/runner/free-input.json", error)) << error;
  script.Attach(*rt);
  bool jumped = false, struck = false, threw = false, pickedUp = false;
  float health = 100;
  int inHand = 0;
  for (int f = 0; f < 600; ++f) {
    rt->Frame(0.02);
    auto* p = FindFirstObjectOfType<PlayerController>();
    if (!p) break;
    jumped = jumped || PlayerController::presentPlayerState == State::jump;
    struck = struck || PlayerController::presentPlayerState == State::attack1;
    health = PlayerController::playerHealthCount;
    const int now = p->numberOfKunai + p->numberOfShuriken;
    pickedUp = pickedUp || now > inHand;
    for (auto* w : FindObjectsOfType<game::RunnerWeapon>())
      threw = threw || w->gameObject()->name.find("SwordHit") == std::string::npos;
    inHand = now;
  }
  EXPECT_TRUE(jumped);
  EXPECT_LT(health, 100.f);  // every jump costs health
  EXPECT_TRUE(struck);
  EXPECT_TRUE(pickedUp);
  EXPECT_TRUE(threw);
}

}  // namespace runnertest
