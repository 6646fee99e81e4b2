// Force and trigger volumes in small physics scenes driven by the real frame loop.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeInfo.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/level/Antigravidade.h"
#include "game/level/ChangeParent.h"
#include "game/level/DetectaJogador.h"
#include "game/level/Detector.h"

using namespace engine;

namespace {

// The expected velocities in the push cases are worked out for this step, and the step counts
// below are durations based on it: 50 steps are one second. Changing it means recalculating both.
constexpr float kStep = 0.02f;

// The box is centred on the object, so a size of 2 reaches from -1 to 1 on each axis. Passing
// false for trigger makes a solid block that raises collision events instead.
GameObject* Volume(const char* name, Vec3 size, bool trigger = true) {
  auto* go = GameObject::Create(name);
  auto* box = go->AddComponent<BoxCollider>();
  box->size = size;
  box->isTrigger = trigger;
  return go;
}

// A ball that stays where it is put unless something pushes it.
Rigidbody* Ball(const char* tag, Vec3 at, bool gravity = false, float mass = 1.f) {
  auto* go = GameObject::Create("Ball");
  go->tag = tag;
  go->transform()->setPosition(at);
  go->AddComponent<SphereCollider>()->radius = 0.5f;
  auto* rb = go->AddComponent<Rigidbody>();
  rb->useGravity = gravity;
  rb->mass = mass;
  return rb;
}

void Steps(Runtime& rt, int n) {
  for (int i = 0; i < n; ++i) rt.Frame(kStep);
}

// ---------------------------------------------------------------- Detector

struct DetectorCase {
  const char* name;
  const char* tagAtivar;
  const char* otherTag;
  int expected;  // raises of each of the four events
};

class DetectorTags : public ::testing::TestWithParam<DetectorCase> {};

TEST_P(DetectorTags, RaisesEachEventOncePerContactForMatchingObjects) {
  const DetectorCase& c = GetParam();
  Runtime rt;
  int counts[4] = {0, 0, 0, 0};
  // Both detectors add to the same four counters. The zone is a trigger and the block is solid, so
  // the trigger counts come from the floater and the collision counts from the faller.
  auto watch = [&](game::Detector* d) {
    d->TagAtivar = c.tagAtivar;
    d->m_OnTriggerEnter.AddListener([&] { ++counts[0]; });
    d->m_OnTriggerExit.AddListener([&] { ++counts[1]; });
    d->m_OnCollisionEnter.AddListener([&] { ++counts[2]; });
    d->m_OnCollisionExit.AddListener([&] { ++counts[3]; });
  };
  // A trigger the ball is moved through, and a solid block another ball falls on.
  watch(Volume("Zone", Vec3(2.f))->AddComponent<game::Detector>());
  auto* block = Volume("Block", Vec3(2.f), false);
  block->transform()->setPosition(Vec3(20.f, 0.f, 0.f));
  watch(block->AddComponent<game::Detector>());
  // Both balls start clear of their targets, so that contact begins during the run: the floater is
  // far above the zone's top at 1, and the faller's underside at 1.5 has half a unit to drop onto
  // the block.
  auto* floater = Ball(c.otherTag, Vec3(0.f, 6.f, 0.f));
  auto* faller = Ball(c.otherTag, Vec3(20.f, 2.f, 0.f), true);
  Steps(rt, 2);
  floater->transform()->setPosition(Vec3(0.f));
  Steps(rt, 60);  // the faller lands and settles meanwhile
  EXPECT_EQ(counts[0], c.expected);
  EXPECT_EQ(counts[2], c.expected);
  // Both balls are still touching after 1.2 s, so no exit may have been raised yet, and the enter
  // counts above show that lasting contact does not repeat the event.
  EXPECT_EQ(counts[1], 0);
  EXPECT_EQ(counts[3], 0);
  floater->transform()->setPosition(Vec3(0.f, 6.f, 0.f));
  faller->transform()->setPosition(Vec3(20.f, 8.f, 0.f));
  Steps(rt, 2);
  EXPECT_EQ(counts[1], c.expected);
  EXPECT_EQ(counts[3], c.expected);
}

INSTANTIATE_TEST_SUITE_P(Tags, DetectorTags,
                         ::testing::Values(DetectorCase{"EmptyTagCountsUntagged", "", "Untagged", 1},
                                           DetectorCase{"EmptyTagCountsPlayer", "", "Player", 1},
                                           DetectorCase{"MatchingTag", "Player", "Player", 1},
                                           DetectorCase{"OtherTagIgnored", "Player", "Enemy", 0},
                                           DetectorCase{"TagIsCaseSensitive", "Player", "player", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- DetectaJogador

struct SwitchCase {
  const char* name;
  std::vector<std::string> tags;
  const char* entering;
  bool switches;
};

class DetectaJogadorSwitch : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(DetectaJogadorSwitch, OnThenOffInListOrderAndNothingOnLeaving) {
  const SwitchCase& c = GetParam();
  Runtime rt;
  auto* a = GameObject::Create("A");
  auto* both = GameObject::Create("Both");
  auto* z = GameObject::Create("Z");
  auto* gone = GameObject::Create("Gone");
  // One object starts off and another on, so a switch in either direction shows up as a change.
  a->SetActive(false);
  both->SetActive(true);
  auto* sw = Volume("Switch", Vec3(2.f))->AddComponent<game::DetectaJogador>();
  sw->TagsParaAtivar = c.tags;
  // The list holds two kinds of empty entry: a null one, and a handle whose object is destroyed
  // below before the ball enters. The destroyed object is in the other list too, so both passes
  // have to skip it.
  sw->AtivarObjetoAoEntrar = {Handle<GameObject>(gone), Handle<GameObject>(a), Handle<GameObject>(both), nullptr};
  sw->DesativarObjetoAoEntrar = {Handle<GameObject>(both), Handle<GameObject>(z), Handle<GameObject>(gone)};
  Destroy(gone);  // an empty entry is skipped
  auto* ball = Ball(c.entering, Vec3(0.f, 6.f, 0.f));
  Steps(rt, 2);
  ball->transform()->setPosition(Vec3(0.f));
  Steps(rt, 2);
  EXPECT_EQ(a->activeSelf(), c.switches);
  EXPECT_EQ(both->activeSelf(), !c.switches);  // starts on; in both lists it ends off
  EXPECT_EQ(z->activeSelf(), !c.switches);
  // Leaving must not undo anything, so the same states are expected again after the ball is gone.
  ball->transform()->setPosition(Vec3(0.f, 6.f, 0.f));
  Steps(rt, 2);
  EXPECT_EQ(a->activeSelf(), c.switches);
  EXPECT_EQ(z->activeSelf(), !c.switches);
}

INSTANTIATE_TEST_SUITE_P(Tags, DetectaJogadorSwitch,
                         ::testing::Values(SwitchCase{"Player", {"Player"}, "Player", true},
                                           SwitchCase{"SecondTagOfTwo", {"Bola", "Player"}, "Player", true},
                                           SwitchCase{"ExactMatchOnly", {"Player"}, "player", false},
                                           SwitchCase{"NoTags", {}, "Player", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DetectaJogador, ObjectInBothListsEndsOffEvenWhenItStartsOff) {
  Runtime rt;
  auto* both = GameObject::Create("Both");
  both->SetActive(false);
  auto* sw = Volume("Switch", Vec3(2.f))->AddComponent<game::DetectaJogador>();
  sw->TagsParaAtivar = {"Player"};
  sw->AtivarObjetoAoEntrar = {Handle<GameObject>(both)};
  sw->DesativarObjetoAoEntrar = {Handle<GameObject>(both)};
  int enables = 0;
  struct Probe : Component {
    TILTRUN_COMPONENT(Probe)
   public:
    int* count = nullptr;

   protected:
    void OnEnable() override {
      // The counter is attached only after AddComponent has returned, so an OnEnable that ran
      // during the add would find null here and not be counted.
      if (count) ++*count;
    }
  };
  both->AddComponent<Probe>()->count = &enables;
  // Placed inside the switch from the start, so the first steps raise the entry without the ball
  // being moved.
  Ball("Player", Vec3(0.f));
  Steps(rt, 2);
  EXPECT_FALSE(both->activeSelf());
  // The final state alone cannot show the order. One enable proves that the object was really
  // switched on before the second list switched it off; skipping it in the first list would leave
  // the count at 0.
  EXPECT_EQ(enables, 1);  // it was switched on first, then off
}

TEST(EditorReset, MakesTheColliderATriggerWithTheStandardSettings) {
  Runtime rt;
  // Starts solid, so that the change to a trigger can be seen.
  auto* go = Volume("Field", Vec3(2.f), false);
  auto* sw = go->AddComponent<game::DetectaJogador>();
  // Two other tags are set first, which shows that the reset replaces the list and does not append
  // to it.
  sw->TagsParaAtivar = {"Kill", "Finish"};
  TypeRegistry::Of<game::DetectaJogador>()->FindCommand("Reset")->invoke(*sw, Value());
  EXPECT_TRUE(go->GetComponent<BoxCollider>()->isTrigger);
  EXPECT_EQ(sw->TagsParaAtivar, std::vector<std::string>{"Player"});

  auto* go2 = Volume("Lift", Vec3(2.f), false);
  auto* lift = go2->AddComponent<game::Antigravidade>();
  // These fields are given values other than the ones the reset restores, so a field it missed
  // would fail its check. DesativarGravidade is set to true for the opposite reason: it must come
  // through unchanged.
  lift->Força = 3.f;
  lift->ForceMode = ForceMode::Impulse;
  lift->UsarDeltaTime = false;
  lift->TagPlayer = "Bola";
  lift->DesativarGravidade = true;
  TypeRegistry::Of<game::Antigravidade>()->FindCommand("Reset")->invoke(*lift, Value());
  EXPECT_TRUE(go2->GetComponent<BoxCollider>()->isTrigger);
  EXPECT_EQ(lift->Força, 450.f);
  EXPECT_EQ(lift->ForceMode, ForceMode::Force);
  EXPECT_TRUE(lift->UsarDeltaTime);
  EXPECT_EQ(lift->TagPlayer, "Player");
  EXPECT_TRUE(lift->DesativarGravidade);  // not among the reset settings
}

// ---------------------------------------------------------------- Antigravidade

struct PushCase {
  const char* name;
  ForceMode mode;
  // When true, the strength is multiplied by the step before it is applied: 450 × 0.02 = 9. When
  // false, the full 450 is applied.
  bool usarDeltaTime;
  float mass;
  Vec3 volumeEuler;
  // Traced for a 0.02 s step: Force gives 9 / 2 × 0.02 = 0.09 on mass 2, Impulse gives 9 / 2 =
  // 4.5, and VelocityChange gives 9 whatever the mass. Without delta time, 450 × 0.02 is again 9.
  float expectedDeltaV;  // velocity gained per step along the volume's up
};

class AntigravidadePush : public ::testing::TestWithParam<PushCase> {};

TEST_P(AntigravidadePush, PushesAlongTheVolumesUpEveryStepWhileInside) {
  const PushCase& c = GetParam();
  Runtime rt;
  // Large enough that the ball at its centre stays inside at any tilt and under the strongest
  // push.
  auto* field = Volume("Field", Vec3(200.f));
  field->transform()->setEulerAngles(c.volumeEuler);
  auto* lift = field->AddComponent<game::Antigravidade>();
  lift->ForceMode = c.mode;
  lift->UsarDeltaTime = c.usarDeltaTime;
  auto* ball = Ball("Player", Vec3(0.f), false, c.mass);
  Steps(rt, 1);  // enters in the first step, pushed from the next
  ASSERT_EQ(lift->_alvos.size(), 1u);
  const Vec3 up = field->transform()->up();
  const Vec3 v0 = ball->velocity();
  rt.Frame(kStep);
  const Vec3 dv = ball->velocity() - v0;
  // The tolerance grows with the expected value, from 0.001 for the small pushes to 0.009 for a
  // gain of 9. Gravity is off for this ball, so the whole change comes from the field.
  EXPECT_NEAR(glm::dot(dv, up), c.expectedDeltaV, 1e-3f * std::max(1.f, c.expectedDeltaV));
  EXPECT_NEAR(glm::length(dv - up * glm::dot(dv, up)), 0.f, 1e-4f);
}

// 450 × 0.02 = a force of 9 per step; a continuous force of 9 on a unit mass for one
// 0.02 s step adds 0.18 to the velocity.
INSTANTIATE_TEST_SUITE_P(
    Modes, AntigravidadePush,
    ::testing::Values(PushCase{"ForceOfNinePerStep", ForceMode::Force, true, 1.f, Vec3(0.f), 0.18f},
                      PushCase{"TurnedOnItsSideBlowsSideways", ForceMode::Force, true, 1.f, Vec3(0.f, 0.f, 90.f), 0.18f},
                      PushCase{"Tilted", ForceMode::Force, true, 1.f, Vec3(30.f, 45.f, 0.f), 0.18f},
                      PushCase{"ForceHeavierBall", ForceMode::Force, true, 2.f, Vec3(0.f), 0.09f},
                      PushCase{"AccelerationIgnoresMass", ForceMode::Acceleration, true, 2.f, Vec3(0.f), 0.18f},
                      PushCase{"Impulse", ForceMode::Impulse, true, 2.f, Vec3(0.f), 4.5f},
                      PushCase{"VelocityChange", ForceMode::VelocityChange, true, 2.f, Vec3(0.f), 9.f},
                      PushCase{"WithoutDeltaTime", ForceMode::Force, false, 1.f, Vec3(0.f), 9.f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Antigravidade, OnlyTaggedBodiesAreCollectedAndExitsOfOthersAreIgnored) {
  Runtime rt;
  auto* lift = Volume("Field", Vec3(4.f))->AddComponent<game::Antigravidade>();
  lift->DesativarGravidade = true;
  auto* player = Ball("Player", Vec3(0.f, 10.f, 0.f));
  auto* crate = Ball("Untagged", Vec3(1.f, 0.f, 0.f));
  // Gravity has to be off here for the last check to mean anything: if the field treated the
  // crate's exit as that of a collected body, it would turn gravity back on.
  crate->useGravity = false;
  Steps(rt, 2);
  EXPECT_TRUE(lift->_alvos.empty());
  EXPECT_EQ(crate->velocity(), Vec3(0.f));
  // One unit to the left of centre, which leaves a gap to the crate at x = 1, so the two balls do
  // not push each other.
  player->transform()->setPosition(Vec3(-1.f, 0.f, 0.f));
  Steps(rt, 1);
  ASSERT_EQ(lift->_alvos.size(), 1u);
  crate->transform()->setPosition(Vec3(0.f, 20.f, 0.f));  // leaves: not one of ours
  Steps(rt, 1);
  EXPECT_EQ(lift->_alvos.size(), 1u);
  EXPECT_FALSE(crate->useGravity);
}

TEST(Antigravidade, WithoutGravityTheBallFloatsInsideAndFallsAfterLeaving) {
  Runtime rt;
  auto* lift = Volume("Field", Vec3(4.f))->AddComponent<game::Antigravidade>();
  // With no lift, gravity is the only thing that could change the ball's speed while it is inside.
  lift->Força = 0.f;
  lift->DesativarGravidade = true;
  auto* ball = Ball("Player", Vec3(0.f), true);
  Steps(rt, 1);
  EXPECT_FALSE(ball->useGravity);
  const Vec3 v = ball->velocity();  // one step of gravity before it entered
  // A second of gravity would add almost 10 units a second downwards. The ball keeps the 0.2 or so
  // it entered with and drifts about 0.2 units, so it is still well inside the field.
  Steps(rt, 50);
  EXPECT_LT(glm::length(ball->velocity() - v), 1e-4f);
  ball->transform()->setPosition(Vec3(0.f, 10.f, 0.f));
  Steps(rt, 1);
  EXPECT_TRUE(ball->useGravity);
  EXPECT_TRUE(lift->_alvos.empty());
  // Half a second of falling adds about 4.9 units a second, comfortably past the limit of 4.
  Steps(rt, 25);
  EXPECT_LT(ball->velocity().y, -4.f);
}

// ---------------------------------------------------------------- ChangeParent

struct Platform {
  GameObject* root;
  // Child of the root that holds the trigger and the ChangeParent component. Riders are parented
  // to this object and not to the root.
  GameObject* carrier;
  game::ChangeParent* cp;
};

// A slab moved by its transform with a carrier volume over it, as the template has it.
Platform MakePlatform() {
  auto* root = GameObject::Create("Platform");
  root->AddComponent<BoxCollider>()->size = Vec3(4.f, 0.5f, 4.f);
  auto* carrier = GameObject::Create("Carrier");
  carrier->transform()->SetParent(root->transform(), false);
  auto* box = carrier->AddComponent<BoxCollider>();
  box->isTrigger = true;
  box->size = Vec3(4.f, 1.f, 4.f);
  // The slab's top is at 0.25, and a height of 1 around 0.75 makes the volume start right there
  // and end at 1.25. A ball of radius 0.5 resting on the slab has its centre at 0.75, in the
  // middle of it.
  box->center = Vec3(0.f, 0.75f, 0.f);
  return {root, carrier, carrier->AddComponent<game::ChangeParent>()};
}

TEST(ChangeParent, CarriesTheBallWithThePlatformAndReleasesItAsARootObject) {
  Runtime rt;
  Platform p = MakePlatform();
  auto* ball = Ball("Player", Vec3(0.f, 1.5f, 0.f), true);
  Steps(rt, 30);  // lands in the carrier volume
  ASSERT_EQ(ball->transform()->parent(), p.carrier->transform());
  EXPECT_EQ(p.cp->player1.get(), ball->gameObject());
  const float y = ball->transform()->position().y;
  EXPECT_NEAR(y, 0.75f, 0.05f);
  // The platform glides 3 units along x over a second: the ball rides along.
  for (int i = 1; i <= 50; ++i) {
    // Moves 0.06 units before each frame, reaching exactly 3 on the last. The slab has no
    // Rigidbody, so the ball's place under the carrier is what takes it along.
    p.root->transform()->setPosition(Vec3(3.f * i / 50.f, 0.f, 0.f));
    rt.Frame(kStep);
  }
  EXPECT_NEAR(ball->transform()->position().x, 3.f, 0.1f);
  EXPECT_NEAR(ball->transform()->position().y, y, 0.05f);
  EXPECT_NEAR(ball->transform()->position().z, 0.f, 0.05f);
  // Lifted out of the volume: a root object again, where it was.
  const Vec3 lifted = ball->transform()->position() + Vec3(0.f, 3.f, 0.f);
  ball->transform()->setPosition(lifted);
  // Clears any speed left from the ride, so the one frame that follows moves the ball only by
  // gravity's 0.004 units, within the 0.01 allowed below.
  ball->setVelocity(Vec3(0.f));
  rt.Frame(kStep);
  ASSERT_EQ(ball->transform()->parent(), nullptr);
  EXPECT_LT(glm::length(ball->transform()->position() - lifted), 0.01f);
  const Vec3 free = ball->transform()->position();
  p.root->transform()->setPosition(Vec3(-10.f, 0.f, 0.f));
  rt.Frame(kStep);
  // Only x is compared, because the released ball is falling. If it were still a child, the
  // platform's jump from 3 to -10 would have dragged it along.
  EXPECT_NEAR(ball->transform()->position().x, free.x, 1e-4f);
}

TEST(ChangeParent, AnyEntryOrExitMovesThePlayerWhateverItsTag) {
  Runtime rt;
  Platform p = MakePlatform();
  // Thirty units away, so the player itself cannot touch the volume and any change of its parent
  // must come from the crate.
  auto* ball = Ball("Player", Vec3(30.f, 0.f, 0.f));
  auto* crate = Ball("Untagged", Vec3(0.f, 10.f, 0.f));
  Steps(rt, 2);
  crate->transform()->setPosition(Vec3(0.f, 0.75f, 0.f));
  Steps(rt, 1);
  EXPECT_EQ(ball->transform()->parent(), p.carrier->transform());
  // Becoming a child must keep the world position: the player stays at 30 and is not pulled to the
  // platform.
  EXPECT_NEAR(ball->transform()->position().x, 30.f, 1e-4f);
  crate->transform()->setPosition(Vec3(0.f, 10.f, 0.f));
  Steps(rt, 1);
  EXPECT_EQ(ball->transform()->parent(), nullptr);
}

TEST(ChangeParent, WithoutAPlayerItCarriesNothing) {
  Runtime rt;
  LogCapture log;
  Platform p = MakePlatform();
  // Inside the volume from the start, so an entry is raised while there is no object tagged Player
  // to carry. The crate must not be taken in its place, and the log has to mention the tag.
  auto* crate = Ball("Untagged", Vec3(0.f, 0.75f, 0.f));
  Steps(rt, 3);
  EXPECT_FALSE(p.cp->player1);
  EXPECT_EQ(crate->transform()->parent(), nullptr);
  EXPECT_TRUE(log.Contains("Player"));
}

}  // namespace
