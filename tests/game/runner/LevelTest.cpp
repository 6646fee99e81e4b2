// The level "free" as it ships: the figure on the ground, jumping, striking, throwing,
// picking up, dying and the score board.
#include "tests/game/runner/RunnerFixture.h"

#include "engine/audio/AudioListener.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/physics/Rigidbody.h"
#include "game/runner/GameController.h"
#include "game/runner/InGameUI0.h"
#include "game/runner/PlayerController.h"
#include "game/runner/RunnerEnemy.h"
#include "game/runner/RunnerWeapon.h"

namespace runnertest {
using game::InGameUI0;
using game::PlayerController;
using State = PlayerController::playerStates;

// Plays the level "free" frame by frame in the fixture's runtime. A test loads the scene, injects
// keys or taps into InputState, runs frames so that the scene can react, then reads the figure,
// the HUD objects and the time scale. The figure's state and health are static members of
// PlayerController, so they can still be read once the figure is gone. A null result from Player()
// is how the tests recognise the end of a run. The parameterised fixtures derive from this one to
// repeat a test over screen sizes or figure states.
class LevelTest : public RunnerFixture {
 protected:
  // Searches again at each call, so the answer follows the figure's removal, which a pointer kept
  // from an earlier frame would not show.
  PlayerController* Player() { return FindFirstObjectOfType<PlayerController>(); }
};

TEST_F(LevelTest, TheFigureRunsOnTheGround) {
  Load("free");
  // 60 frames of 0.02 s are 1.2 s of frame time, so the height below is the one the figure keeps
  // while running, not just where the scene starts it.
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
  // No input is given, so the figure runs into whatever comes. Until gives up after 20 s without
  // failing by itself; the check after it is what reports a figure still alive.
  Until([&] { return Player() == nullptr; }, 20);
  EXPECT_EQ(Player(), nullptr);
  EXPECT_EQ(PlayerController::presentPlayerState, State::dead);
  EXPECT_TRUE(Get("HUD/ScoreBoard")->activeSelf());
  EXPECT_FALSE(Get("HUD/Upper/Right/PauseBtn")->activeSelf());
}

}  // namespace runnertest

namespace runnertest {

struct AspectCase {
  int width, height;
  // The size is the camera's orthographicSize; the offset is how far the upper anchor moves up and
  // the lower one down. Both are listed because neither follows from the other by a fixed
  // difference: 6.5 goes with 1.5, but 5.2 with 0.3.
  float size, offset;
};
// Named by the screen, so a failing case says which one.
void PrintTo(const AspectCase& c, std::ostream* os) { *os << c.width << "x" << c.height; }

class CameraFitTest : public LevelTest, public ::testing::WithParamInterface<AspectCase> {};

// The HUD fits the camera to the screen on its first frame and moves its anchors out.
TEST_P(CameraFitTest, TheHudSizesTheCameraForTheAspect) {
  const AspectCase c = GetParam();
  // Must come before the first frame, which is when the fit is made. The fixture's TearDown sets
  // the size back to 1280x720.
  Platform::setScreenSize(c.width, c.height);
  Load("free");
  // Read between loading and the first frame; read any later, the heights would already contain
  // the offset.
  const float upper = Get("HUD/Upper")->transform()->position().y;
  const float lower = Get("HUD/Lower")->transform()->position().y;
  Frames(1);
  EXPECT_FLOAT_EQ(Camera::main()->orthographicSize, c.size);
  EXPECT_FLOAT_EQ(Get("HUD/Upper")->transform()->position().y, upper + c.offset);
  EXPECT_FLOAT_EQ(Get("HUD/Lower")->transform()->position().y, lower - c.offset);
}

// Outside the range from 1.25 to 1.5 the end values hold: 720/1280 is about 0.56 and gets the size
// of 1.25, 1280/720 is about 1.78 and gets that of 1.5.
INSTANTIATE_TEST_SUITE_P(Aspects, CameraFitTest,
                         ::testing::Values(AspectCase{1000, 800, 6.5f, 1.5f},   // 1.25 exactly
                                           AspectCase{1120, 800, 6.f, 1.f},     // 1.4
                                           AspectCase{1200, 800, 5.2f, 0.3f},   // 1.5 exactly
                                           AspectCase{720, 1280, 6.5f, 1.5f},   // a phone upright
                                           AspectCase{1280, 720, 5.2f, 0.3f}));  // a wide screen

TEST_F(LevelTest, EscapeTwicePausesThenResumesAtTheRunnersPace) {
  Load("free");
  Frames(3);
  auto* gc = game::GameController::Find();
  ASSERT_NE(gc, nullptr);
  // The key is down for one frame and up for one, so the second call is a new press and not the
  // first one still held.
  auto press = [&] {
    InputState::Get().InjectKey(KeyCode::Escape, true);
    rt->Frame(0.02);
    InputState::Get().InjectKey(KeyCode::Escape, false);
    rt->Frame(0.02);
  };
  press();
  EXPECT_EQ(gc->TimeScale, 0.f);
  EXPECT_EQ(Time::timeScale(), 0.f);
  EXPECT_TRUE(Get("HUD/Pause")->activeSelf());
  EXPECT_FALSE(Get("HUD/Lower/Left/JumpBtn")->activeSelf());
  // Frames go on reading input at time scale 0, which is what lets the second Escape end the
  // pause.
  press();
  EXPECT_EQ(gc->TimeScale, 1.5f);
  EXPECT_EQ(Time::timeScale(), 1.5f);
  EXPECT_FALSE(Get("HUD/Pause")->activeSelf());
  EXPECT_TRUE(Get("HUD/Lower/Left/JumpBtn")->activeSelf());
}

TEST_F(LevelTest, PausedTheFigureIgnoresInput) {
  Load("free");
  Frames(3);
  Get("HUD")->GetComponent<InGameUI0>()->Pause();
  Frames(1);
  InputState::Get().InjectKey(KeyCode::Space, true);
  Frames(2);
  EXPECT_EQ(PlayerController::presentPlayerState, State::run);
  // A jump would have left 98, so the full 100 shows that the key was not acted on.
  EXPECT_EQ(PlayerController::playerHealthCount, 100.f);
}

TEST_F(LevelTest, AJumpCostsTwoHealthAndLeavesTheGround) {
  Load("free");
  Frames(3);
  InputState::Get().InjectKey(KeyCode::Space, true);
  Frames(1);
  InputState::Get().InjectKey(KeyCode::Space, false);
  Frames(10);
  EXPECT_EQ(PlayerController::playerHealthCount, 98.f);
  EXPECT_EQ(PlayerController::presentPlayerState, State::jump);
  // The running height is about -1.6, so this asks for a figure at least 0.4 above the ground.
  EXPECT_GT(Player()->transform()->position().y, -1.2f);
  Until([&] { return PlayerController::presentPlayerState == State::run; }, 5);
  EXPECT_TRUE(Player()->canJump);  // landed on the ground collider
}

// An enemy met in each state: only a running figure dies.
struct StateCase {
  State state;
  bool dies;
};
// The state's value is the index into the table, so the names must stand in the order of
// playerStates. A case prints as "runDies" or "jumpLives".
void PrintTo(const StateCase& c, std::ostream* os) {
  static const char* const names[] = {"run", "jump", "ideal", "attack1", "attack2", "attack3", "dead"};
  *os << names[static_cast<int>(c.state)] << (c.dies ? "Dies" : "Lives");
}
class EnemyContactTest : public LevelTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(EnemyContactTest, OnlyARunningFigureDies) {
  Load("free");
  Frames(3);
  // Nothing else spawns meanwhile: only the enemy placed on the figure.
  for (auto* e : FindObjectsOfType<game::RunnerEnemy>()) Destroy(e->gameObject());
  // Stops the controller's pending timed calls, which would otherwise go on spawning while the
  // contact is being tested.
  game::GameController::Find()->CancelInvoke();
  Frames(1);
  PlayerController* p = Player();
  // Set after the clearing frame and right before the enemy appears, so that the contact meets the
  // state under test.
  PlayerController::presentPlayerState = GetParam().state;
  GameObject* enemy = Resources::Instantiate("RunnerEnemy0", nullptr);
  ASSERT_NE(enemy, nullptr);
  enemy->transform()->setPosition(p->transform()->position() + Vec3(0.f, 0.f, 0.5f));
  Frames(3);
  EXPECT_EQ(Player() == nullptr, GetParam().dies);
  EXPECT_EQ(Get("HUD/ScoreBoard")->activeSelf(), GetParam().dies);
}

INSTANTIATE_TEST_SUITE_P(States, EnemyContactTest,
                         ::testing::Values(StateCase{State::run, true}, StateCase{State::jump, false},
                                           StateCase{State::attack1, false}, StateCase{State::attack2, false}));

TEST_F(LevelTest, AShurikenAttackWithNoneInHandThrowsNothing) {
  Load("free");
  Frames(3);
  InputState::Get().InjectKey(KeyCode::B, true);
  Frames(1);
  InputState::Get().InjectKey(KeyCode::B, false);
  EXPECT_EQ(PlayerController::presentPlayerState, State::attack2);
  bool thrown = false;
  // Looks after each frame rather than once at the end, since a weapon could be thrown and gone
  // again within the 30 frames.
  for (int i = 0; i < 30; ++i) {
    rt->Frame(0.02);
    thrown = thrown || !FindObjectsOfType<game::RunnerWeapon>().empty();
  }
  EXPECT_FALSE(thrown);
  EXPECT_EQ(PlayerController::presentPlayerState, State::run);  // the animation played out
}

TEST_F(LevelTest, FiftyJumpsLeaveNoHealthAndTheNextContactEndsTheRun) {
  Load("free");
  Frames(3);
  for (auto* e : FindObjectsOfType<game::RunnerEnemy>()) Destroy(e->gameObject());
  game::GameController::Find()->CancelInvoke();
  // Each jump costs 2 health, so 50 of them take 100 down to 0. With the enemies destroyed and the
  // spawning stopped, nothing ends the run in between.
  for (int j = 0; j < 50; ++j) {
    InputState::Get().InjectKey(KeyCode::Space, true);
    Frames(1);
    InputState::Get().InjectKey(KeyCode::Space, false);
    // The next press has to wait for the landing; a Space pressed in the air would not count as a
    // jump and the sum would come out above 0.
    Until([&] { return Player()->canJump; }, 5);
  }
  EXPECT_FLOAT_EQ(PlayerController::playerHealthCount, 0.f);
  ASSERT_NE(Player(), nullptr);  // health alone ends nothing
  GameObject* coin = Resources::Instantiate("RunnerHouse0", nullptr);
  ASSERT_NE(coin, nullptr);
  Until([&] { return Player() == nullptr; }, 10);
  EXPECT_EQ(Player(), nullptr);
  EXPECT_TRUE(Get("HUD/ScoreBoard")->activeSelf());
}

}  // namespace runnertest

namespace runnertest {

TEST_F(LevelTest, ThePauseMenuPausesResumesAndRetries) {
  Load("free");
  Frames(3);
  Tap("HUD/Upper/Right/PauseBtn");
  EXPECT_EQ(Time::timeScale(), 0.f);
  EXPECT_TRUE(Get("HUD/Pause")->activeSelf());
  EXPECT_EQ(AudioListener::volume(), 0.f);  // a paused run is silent
  Tap("HUD/Pause/ResumeBtn");
  Frames(1);
  EXPECT_EQ(Time::timeScale(), 1.5f);
  EXPECT_FALSE(Get("HUD/Pause")->activeSelf());
  EXPECT_EQ(AudioListener::volume(), 1.f);
  Tap("HUD/Upper/Right/PauseBtn");
  // Retry is tapped while the run is paused, so the last check also shows that leaving this way
  // does not carry time scale 0 into the loading scene.
  Tap("HUD/Pause/RetryBtn");
  Frames(2);
  EXPECT_EQ(Active(), "load");
  EXPECT_EQ(Time::timeScale(), 1.5f);
}

// The weapon buttons show their locked face while none is in hand.
TEST_F(LevelTest, WeaponButtonsAreLockedWithNoneInHand) {
  Load("free");
  Frames(2);
  auto* hud = Get("HUD")->GetComponent<InGameUI0>();
  // Gives the texture the button shows at this moment. In the HUD's arrays, index 0 is the ready
  // face, 1 the pressed one and 2 the locked one, as the checks below show.
  auto face = [&](const char* path) { return Get(path)->GetComponent<MeshRenderer>()->material()->mainTexture(); };
  EXPECT_EQ(face("HUD/Lower/Right/kunaiBtn"), hud->kunaiBtnTexture[2]);
  EXPECT_EQ(face("HUD/Lower/Right/shurikenBtn"), hud->shurikenBtnTexture[2]);
  // Puts two kunai in hand directly, without a pickup. Only the kunai button may change; the
  // shuriken button must stay locked.
  Player()->numberOfKunai = 2;
  Frames(1);
  EXPECT_EQ(face("HUD/Lower/Right/kunaiBtn"), hud->kunaiBtnTexture[0]);
  EXPECT_EQ(face("HUD/Lower/Right/shurikenBtn"), hud->shurikenBtnTexture[2]);
  // A press on a locked button does nothing; on one in hand it throws.
  Tap("HUD/Lower/Right/shurikenBtn");
  EXPECT_NE(PlayerController::presentPlayerState, State::attack2);
  // Pressed without a release, because Tap would let go again before the pressed face could be
  // checked.
  PointerDown(ScreenOf("HUD/Lower/Right/kunaiBtn"));
  EXPECT_EQ(face("HUD/Lower/Right/kunaiBtn"), hud->kunaiBtnTexture[1]);
  Frames(1);  // the figure reads the HUD's flag on its next update
  EXPECT_EQ(PlayerController::presentPlayerState, State::attack3);
}

}  // namespace runnertest
