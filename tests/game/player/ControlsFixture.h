#pragma once
// The controls fixture level (tests/fixtures/controls): a ball on a floor, the three
// schemes and their on-screen elements, the scheme selector and the level camera; the
// preferences store in a temporary folder, a desktop platform unless a test says so.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Objects.h"
#include "engine/core/Platform.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/Resources.h"
#include "engine/input/InputState.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/player/AnalogicController.h"
#include "game/player/Ball.h"
#include "game/player/ControlSchemeSelector.h"
#include "game/player/KeyboardController.h"
#include "game/player/TiltController.h"

namespace controlstest {

using namespace engine;
using namespace game;

class ControlsFixture : public ::testing::Test {
 protected:
  std::unique_ptr<Runtime> rt;
  std::string prefsDir;

  void SetUp() override {
    char tmpl[] = "/tmp/tiltrun-controls-XXXXXX";
    prefsDir = mkdtemp(tmpl);
    PlayerPrefs::SetDirectory(prefsDir);  // an empty folder: each runtime's store starts empty
    Platform::setKind(PlatformKind::Desktop);
    Platform::setScreenSize(1280, 720);
    Resources::SetRoot("");
    Resources::SetRoot(std::string(TILTRUN_FIXTURES) + "/controls");
    rt = std::make_unique<Runtime>();
    Resources::InstallSceneResolver(*rt);
    rt->SetBuildList({"Controls"});
  }
  void TearDown() override {
    rt.reset();  // the time scale goes with it: a new Runtime starts at 1
    Platform::setKind(PlatformKind::Desktop);
    std::filesystem::remove_all(prefsDir);
  }

  // Loads the level with `type` stored as the player's choice; with `withManager` a level
  // manager joins the scene before the first frame (in the state given).
  void Load(ControllerType type, bool withManager = false, GameState state = GameState::Running) {
    PlayerPrefs::SetInt("controllerType", static_cast<int>(type));
    ASSERT_TRUE(rt->LoadNow("Controls"));
    if (withManager) {
      manager = GameObject::Create("GameManager")->AddComponent<GameManager>();
      manager->setTimeLeft(1000.f);  // no clock running out during a test
      manager->setState(state);
    }
  }
  void Frames(int n, double dt = 0.02) {
    for (int i = 0; i < n; ++i) rt->Frame(dt);
  }

  GameManager* manager = nullptr;
  Ball* ball() { return FindFirstObjectOfType<Ball>(); }
  KeyboardController* keyboard() { return Find("Controls")->GetComponent<KeyboardController>(); }
  TiltController* tilt() { return Find("Controls")->GetComponent<TiltController>(); }
  AnalogicController* stick() { return Find("Controls")->GetComponent<AnalogicController>(); }
  ControlSchemeSelector* selector() { return Find("Controls")->GetComponent<ControlSchemeSelector>(); }
  Transform* knob() { return Find("Canvas/StickUI/Knob")->transform(); }
  Transform* shadow() { return Find("Canvas/StickUI/Shadow")->transform(); }
  // The move the ball was given this frame (the ball takes it at its next physics step).
  Vec3 moveGiven() { return ball()->moveDirection; }
  Vec3 BallVelocity() { return ball()->m_Rigidbody()->velocity(); }
};

inline constexpr Vec2 kKnobRest{200.f, 200.f};
inline constexpr Vec2 kJumpPoint{1000.f, 300.f};  // inside both schemes' jump areas

}  // namespace controlstest
