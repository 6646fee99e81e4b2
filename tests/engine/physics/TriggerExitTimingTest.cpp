// When, frame by frame, a trigger volume hears that a body has gone. Game code counts on
// the order: a checkpoint's gate must report the ball leaving in the step it left, and a
// door or a bonus that disappears must not leave a volume believing the ball is inside.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "tests/engine/physics/PhysicsTestUtil.h"

using namespace engine;
using namespace phystest;

namespace {

// Marks the phases of every frame in one timeline, so an exit can be placed exactly:
// "frame N" before the frame runs, "fixed" in its fixed step, "late" after its updates.
class Timeline : public Component {
  TILTRUN_COMPONENT(Timeline)
 public:
  std::vector<std::string>* lines = nullptr;
  std::function<void()> onFixed;  // runs in the fixed step, before the physics step

 protected:
  void FixedUpdate() override {
    lines->push_back("fixed");
    if (onFixed) {
      auto once = std::move(onFixed);
      onFixed = nullptr;
      once();
    }
  }
  void LateUpdate() override { lines->push_back("late"); }
};

struct ExitScene {
  Runtime rt;
  std::vector<std::string> lines;
  ContactLog* volume = nullptr;
  Rigidbody* ball = nullptr;
  ContactLog* ballLog = nullptr;
  Timeline* timeline = nullptr;
  int frame = 0;

  // A trigger 4 wide round the origin and a floating ball resting at its centre.
  ExitScene() {
    volume = MakeBox("Volume", {0, 0, 0}, {4, 4, 4}, true)->AddComponent<ContactLog>();
    volume->onTriggerEnter = [this](Collider* other) { lines.push_back("enter " + other->gameObject()->name); };
    volume->onTriggerExit = [this](Collider* other) { lines.push_back("exit " + other->gameObject()->name); };
    ball = MakeBall("Ball", {0, 0, 0});
    ball->useGravity = false;
    ballLog = ball->gameObject()->AddComponent<ContactLog>();
    timeline = GameObject::Create("Timeline")->AddComponent<Timeline>();
    timeline->lines = &lines;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      lines.push_back("frame " + std::to_string(++frame));
      rt.Frame(kStep);  // one fixed step per frame
    }
  }
};

TEST(TriggerExitTiming, EachWayOfLeavingReportsAtItsOwnMoment) {
  enum class How { Teleport, DisableCollider, Deactivate, DestroyImmediate, Destroy, DisableInFixedStep, DestroyInFixedStep };
  struct Case {
    How how;
    const char* what;
    std::vector<std::string> after;  // the timeline from the change on
    bool ballHearsIt;                // the ball's own components get OnTriggerExit too
  } cases[] = {
      // A body that moved is seen gone by the next physics step, which reports it at
      // once, before the frame's updates.
      {How::Teleport, "moved out between frames", {"frame 3", "fixed", "exit Ball", "late"}, true},
      // Leaving the world is reported on the spot, not one step later.
      {How::DisableCollider, "collider switched off between frames", {"exit Ball", "frame 3", "fixed", "late"}, true},
      {How::Deactivate, "object deactivated between frames", {"exit Ball", "frame 3", "fixed", "late"}, false},
      {How::DestroyImmediate, "destroyed at once between frames", {"exit Ball", "frame 3", "fixed", "late"}, false},
      // A deferred destruction happens at the end of the next frame: its step still
      // counts the ball inside, then the exit comes after the updates.
      {How::Destroy, "destroyed later between frames", {"frame 3", "fixed", "late", "exit Ball"}, false},
      {How::DisableInFixedStep, "collider switched off in a fixed step", {"frame 3", "fixed", "exit Ball", "late"}, true},
      {How::DestroyInFixedStep, "destroyed later in a fixed step", {"frame 3", "fixed", "late", "exit Ball"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExitScene s;
    s.Frames(2);
    ASSERT_EQ(s.lines, (std::vector<std::string>{"frame 1", "fixed", "enter Ball", "late", "frame 2", "fixed", "late"}));
    s.lines.clear();
    GameObject* go = s.ball->gameObject();
    const bool survives = c.how != How::DestroyImmediate && c.how != How::Destroy && c.how != How::DestroyInFixedStep;
    ASSERT_EQ(s.ballLog->triggerExits, 0);
    switch (c.how) {
      case How::Teleport: s.ball->transform()->setPosition({10, 0, 0}); break;
      case How::DisableCollider: go->GetComponent<SphereCollider>()->setEnabled(false); break;
      case How::Deactivate: go->SetActive(false); break;
      case How::DestroyImmediate: DestroyImmediate(go); break;
      case How::Destroy: Destroy(go); break;
      case How::DisableInFixedStep: s.timeline->onFixed = [go] { go->GetComponent<SphereCollider>()->setEnabled(false); }; break;
      case How::DestroyInFixedStep: s.timeline->onFixed = [go] { Destroy(go); }; break;
    }
    s.Frames(1);
    EXPECT_EQ(s.lines, c.after);
    // Exactly one exit, and nothing more in the frames after.
    s.lines.clear();
    s.Frames(2);
    EXPECT_EQ(s.lines, (std::vector<std::string>{"frame 4", "fixed", "late", "frame 5", "fixed", "late"}));
    EXPECT_EQ(s.volume->triggerEnters, 1);
    EXPECT_EQ(s.volume->triggerExits, 1);
    if (survives) {
      EXPECT_EQ(s.ballLog->triggerExits, c.ballHearsIt ? 1 : 0);
    }
  }
}

TEST(TriggerExitTiming, ARollingBallLeavesInTheFirstStepItIsClear) {
  // 10 units a second is 0.2 a step: the ball (radius 0.5) clears the face at x = 2
  // once its centre passes 2.5, in the 13th step (2.4 after the 12th, 2.6 after it).
  ExitScene s;
  s.Frames(1);
  s.ball->setVelocity({10, 0, 0});
  std::vector<float> xs;  // the ball's centre after each step
  int exitStep = 0;
  for (int step = 1; step <= 20 && !exitStep; ++step) {
    s.lines.clear();
    s.Frames(1);
    xs.push_back(s.ball->transform()->position().x);
    for (const auto& l : s.lines)
      if (l == "exit Ball") exitStep = step;
  }
  ASSERT_EQ(exitStep, 13);
  EXPECT_NEAR(xs[11], 2.4f, 1e-3f);
  EXPECT_NEAR(xs[12], 2.6f, 1e-3f);
  EXPECT_EQ(s.ballLog->triggerExits, 1);
}

TEST(TriggerExitTiming, ASwitchedOffVolumeLetsGoOfEveryoneAtOnceAndTakesThemBackNextStep) {
  ExitScene s;
  Rigidbody* second = MakeBall("Second", {1, 0, 0});
  second->useGravity = false;
  s.Frames(2);
  EXPECT_EQ(s.volume->triggerEnters, 2);
  s.lines.clear();
  BoxCollider* box = s.volume->GetComponent<BoxCollider>();
  box->setEnabled(false);
  // Both exits arrive inside the call, whatever order the pairs are kept in.
  std::vector<std::string> exits = s.lines;
  std::sort(exits.begin(), exits.end());
  EXPECT_EQ(exits, (std::vector<std::string>{"exit Ball", "exit Second"}));
  EXPECT_EQ(s.ballLog->triggerExits, 1);
  s.lines.clear();
  s.Frames(1);
  EXPECT_EQ(s.lines, (std::vector<std::string>{"frame 3", "fixed", "late"}));

  // Switched on again: both are inside on the very next step.
  box->setEnabled(true);
  s.lines.clear();
  s.Frames(1);
  ASSERT_EQ(s.lines.size(), 5u);
  EXPECT_EQ(s.lines[0], "frame 4");
  EXPECT_EQ(s.lines[1], "fixed");
  std::vector<std::string> enters(s.lines.begin() + 2, s.lines.begin() + 4);
  std::sort(enters.begin(), enters.end());
  EXPECT_EQ(enters, (std::vector<std::string>{"enter Ball", "enter Second"}));
  EXPECT_EQ(s.lines[4], "late");
}

TEST(TriggerExitTiming, AColliderSwitchedBackOnIsInsideAgainOnTheNextStep) {
  ExitScene s;
  s.Frames(2);
  auto* sphere = s.ball->GetComponent<SphereCollider>();
  sphere->setEnabled(false);
  s.Frames(1);
  s.lines.clear();
  sphere->setEnabled(true);
  EXPECT_TRUE(s.lines.empty()) << "nothing before the step sees it";
  s.Frames(1);
  EXPECT_EQ(s.lines, (std::vector<std::string>{"frame 4", "fixed", "enter Ball", "late"}));
  EXPECT_EQ(s.volume->triggerEnters, 2);
  EXPECT_EQ(s.volume->triggerExits, 1);
}

}  // namespace
