/*
 * Checks tweens described by data: a kind name plus a table of keys, with optional callbacks
 * passed as a second table. Tween::FromTable turns these into a tween on a GameObject, and the
 * fixture's frames then drive it. Good tables must have the expected effect on the transform or
 * the receiver component and log nothing. Bad ones must give an invalid handle and an error that
 * names the cause.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/async/Tween.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Runtime.h"
#include "engine/data/TypeInfo.h"

using namespace engine;

namespace {

// Gives the tables something to act on besides the transform: a colour for ColorTo and FadeTo, and
// two commands that `oncomplete` can name, one without an argument and one that keeps the string
// it was passed.
class TableReceiver : public Component {
  TILTRUN_COMPONENT(TableReceiver)
 public:
  int finished = 0;
  std::string lastArg;
  Color color{1, 1, 1, 1};
  void Finished() { ++finished; }
  void Tagged(std::string s) { lastArg = s; }
};
// Runs during static initialisation, before the tests. The strings given here are the names that
// tables use, so renaming "Finished" or "Tagged" breaks the cases that mention them.
auto reg = Register<TableReceiver>("TableReceiver", "Component")
               .Field("color", &TableReceiver::color)
               .Command("Finished", &TableReceiver::Finished)
               .Command("Tagged", &TableReceiver::Tagged);

struct TweenTable : ::testing::Test {
  // Declared first because members are initialised in order: the runtime has to exist before the
  // objects below are created.
  Runtime rt;
  GameObject* go = GameObject::Create("Target");
  TableReceiver* rec = go->AddComponent<TableReceiver>();
  Transform* t = go->transform();
  // The default step of 0.25 is exact in binary, so four frames make exactly one second and end
  // positions can be compared with ==.
  void Frames(int n, double dt = 0.25) {
    for (int i = 0; i < n; ++i) rt.Frame(dt);
  }
};

}  // namespace

TEST_F(TweenTable, KindsAndKeysDriveTheRightThing) {
  struct Case {
    const char* name;
    const char* kind;
    Value args;
    int frames;  // of 0.25 s
    // Takes the fixture as a parameter, so the lambdas in the table need not capture `this`.
    std::function<void(TweenTable&)> check;
  };
  const float outExpoHalf = Easing::Evaluate(Ease::OutExpo, 0.5f);
  // The frame counts pick the moment to look. With the delay, 4 frames are 1 s less 0.5 s of
  // waiting, so the tween is halfway and y is 2 of 4. By speed, 2 units at 4 per second take 0.5
  // s, so one frame gives z = 1. The ping-pong runs 1.5 s: out to 4, then half the way back to 2.
  const Case cases[] = {
      {"MoveTo position eases OutExpo by default", "MoveTo", {{"position", {2, 0, 0}}, {"time", 1}}, 2,
       [=](TweenTable& f) { EXPECT_NEAR(f.t->position().x, 2 * outExpoHalf, 1e-5f); }},
      {"easetype by name, delay", "MoveTo", {{"position", {0, 4, 0}}, {"time", 1}, {"delay", 0.5}, {"easetype", "easeInOutSine"}}, 4,
       [](TweenTable& f) { EXPECT_NEAR(f.t->position().y, 2, 1e-5f); }},
      {"x alone moves one axis", "MoveTo", {{"x", 3}, {"time", 0.5}, {"easetype", "linear"}}, 2,
       [](TweenTable& f) { EXPECT_EQ(f.t->position(), Vec3(3, 0, 0)); }},
      {"path ends on its last point", "MoveTo", {{"path", {{1, 0, 0}, {1, 0, 1}}}, {"time", 1}}, 4,
       [](TweenTable& f) { EXPECT_EQ(f.t->position(), Vec3(1, 0, 1)); }},
      {"speed instead of time", "MoveTo", {{"position", {0, 0, 2}}, {"speed", 4}, {"easetype", "linear"}}, 1,
       [](TweenTable& f) { EXPECT_NEAR(f.t->position().z, 1, 1e-5f); }},
      {"MoveBy adds", "MoveBy", {{"amount", {1, 1, 0}}, {"time", 0.25}}, 1,
       [](TweenTable& f) { EXPECT_EQ(f.t->position(), Vec3(1, 1, 0)); }},
      {"ScaleTo", "ScaleTo", {{"scale", {3, 3, 3}}, {"time", 0.5}}, 2, [](TweenTable& f) { EXPECT_EQ(f.t->localScale(), Vec3(3)); }},
      {"PunchScale settles back", "PunchScale", {{"amount", {1, 1, 1}}, {"time", 0.5}}, 3,
       [](TweenTable& f) { EXPECT_EQ(f.t->localScale(), Vec3(1)); }},
      {"ping-pong loop", "MoveTo", {{"position", {4, 0, 0}}, {"time", 1}, {"looptype", "pingPong"}, {"easetype", "linear"}}, 6,
       [](TweenTable& f) { EXPECT_NEAR(f.t->position().x, 2, 1e-5f); }},
      {"oncomplete names a command", "MoveTo", {{"position", {1, 0, 0}}, {"time", 0.25}, {"oncomplete", "Finished"}}, 2,
       [](TweenTable& f) { EXPECT_EQ(f.rec->finished, 1); }},
      {"oncompleteparams passed", "ScaleTo", {{"x", 2}, {"time", 0.25}, {"oncomplete", "Tagged"}, {"oncompleteparams", "done"}}, 1,
       [](TweenTable& f) { EXPECT_EQ(f.rec->lastArg, "done"); }},
      {"ColorTo a component's colour", "ColorTo", {{"color", {0, 0, 0, 1}}, {"time", 0.5}}, 2,
       [](TweenTable& f) { EXPECT_EQ(f.rec->color, Color(0, 0, 0, 1)); }},
      {"FadeTo only the alpha", "FadeTo", {{"alpha", 0}, {"time", 0.5}}, 2,
       [](TweenTable& f) { EXPECT_EQ(f.rec->color, Color(1, 1, 1, 0)); }},
      {"ignoretimescale", "MoveTo", {{"position", {1, 0, 0}}, {"time", 0.5}, {"ignoretimescale", true}}, 2,
       [](TweenTable& f) { EXPECT_EQ(f.t->position(), Vec3(1, 0, 0)); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Cases share one object, and the ping-pong case is still playing when its check ends. It has
    // to be stopped before the reset, or it would go on writing the position during later cases.
    Tween::StopAll(go);
    t->setPosition({0, 0, 0});
    t->setLocalScale({1, 1, 1});
    rec->color = Color(1, 1, 1, 1);
    rec->finished = 0;
    const bool freeze = c.args.contains("ignoretimescale");
    // With scaled time frozen, the `ignoretimescale` case can move only if the key is honoured.
    rt.time().timeScale = freeze ? 0 : 1;
    LogCapture log;
    Tween tw = Tween::FromTable(go, c.kind, c.args);
    EXPECT_TRUE(tw.IsPlaying());
    Frames(c.frames);
    c.check(*this);
    EXPECT_TRUE(log.entries.empty()) << (log.entries.empty() ? "" : log.entries[0].message);
  }
}

TEST_F(TweenTable, CallbacksByKey) {
  int completes = 0;
  std::vector<float> values;
  // The keys are matched whatever their case: "onupdate" and "onComplete" both work. The returned
  // handle is dropped, and the tween plays on without it.
  Tween::FromTable(go, "ValueTo", {{"from", 0}, {"to", 10}, {"time", 0.5}, {"easetype", "linear"}},
                   {{"onupdate", [&](const Value& v) { values.push_back(v.get<float>()); }},
                    {"onComplete", [&](const Value&) { ++completes; }}});
  // Two frames fill the 0.5 s, giving 5 and 10; the third shows that no callback fires after the
  // end.
  Frames(3);
  EXPECT_EQ(values, (std::vector<float>{5, 10}));
  EXPECT_EQ(completes, 1);

  LogCapture log;
  EXPECT_FALSE(Tween::FromTable(go, "ScaleTo", {{"x", 2}}, {{"onfinish", [](const Value&) {}}}).valid());
  EXPECT_TRUE(log.Contains("onfinish", LogLevel::Error));
  // Completion named both as a command in the table and as a callback is refused rather than one
  // of them winning.
  EXPECT_FALSE(Tween::FromTable(go, "ScaleTo", {{"x", 2}, {"oncomplete", "Finished"}}, {{"oncomplete", [](const Value&) {}}}).valid());
  EXPECT_TRUE(log.Contains("both", LogLevel::Error));
}

TEST_F(TweenTable, BadTablesAreRefusedNamingObjectAndKey) {
  struct Case {
    const char* kind;
    Value args;
    const char* mustMention;
  } cases[] = {
      {"MoveTo", {{"position", {1, 0, 0}}, {"tiem", 1}}, "'tiem'"},
      {"MoveTo", {{"position", {1, 0, 0}}, {"easetype", "easeWobbly"}}, "easeWobbly"},
      {"MoveTo", {{"position", "up"}}, "'position'"},
      {"MoveTo", {{"time", 1}}, "'position'"},
      {"MoveTo", {{"position", {1, 0, 0}}, {"time", "slow"}}, "'time'"},
      {"MoveTo", {{"position", {1, 0, 0}}, {"oncomplete", "NoSuchCommand"}}, "NoSuchCommand"},
      {"MoveTo", {{"position", {1, 0, 0}}, {"looptype", "sometimes"}}, "'looptype'"},
      {"MoveTo", {{"path", Value::array()}}, "'path'"},
      {"Wiggle", {{"time", 1}}, "Wiggle"},
      {"MoveTo", Value::array({1, 2}), "table"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mustMention);
    LogCapture log;
    Tween tw = Tween::FromTable(go, c.kind, c.args);
    EXPECT_FALSE(tw.valid());
    // An ASSERT, because the checks below index entries[0]. Exactly one error is wanted for each
    // bad table.
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_NE(log.entries[0].message.find(c.mustMention), std::string::npos) << log.entries[0].message;
    EXPECT_NE(log.entries[0].message.find("Target"), std::string::npos) << log.entries[0].message;
  }
  // Lets a frame pass to show that no refused table left a tween moving the object.
  Frames(1);
  EXPECT_EQ(t->position(), Vec3(0, 0, 0));
}

TEST_F(TweenTable, NoColourOnTheTargetIsRefused) {
  GameObject* plain = GameObject::Create("Plain");
  LogCapture log;
  EXPECT_FALSE(Tween::FromTable(plain, "FadeTo", {{"alpha", 0}}).valid());
  EXPECT_TRUE(log.Contains("colour", LogLevel::Error));
  EXPECT_FALSE(Tween::FromTable(nullptr, "MoveTo", {{"x", 1}}).valid());
}
