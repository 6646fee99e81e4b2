// Launchers, projectiles and damage targets.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeInfo.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Image.h"
#include "game/level/Enemy.h"
#include "game/level/MoveBullet.h"
#include "game/level/bullet.h"
#include "game/level/tiro.h"

using namespace engine;

namespace {

// Distances and pushes in these tests are worked out from this step. A force of 250 over one step
// gives a unit mass 5 units a second, so changing the step also changes the expected numbers.
constexpr float kStep = 0.02f;

void Steps(Runtime& rt, int n) {
  for (int i = 0; i < n; ++i) rt.Frame(kStep);
}

// The whole name must match, so counting "Boom (Clone)" leaves out the template called "Boom". The
// callback returns true to keep the walk going; the searches further down return false once they
// have found their object.
int CountNamed(const std::string& name) {
  int n = 0;
  Runtime::Get().ForEachObject([&](GameObject* g) {
    n += g->name == name;
    return true;
  }, true);
  return n;
}

// A template tree kept out of play, where the data layer keeps templates.
GameObject* Template(const char* name) { return GameObject::Create(name, Runtime::Get().dormantScene()); }

// ---------------------------------------------------------------- Enemy

TEST(Enemy, DamageFillsTheBarByHealthOverStartHealthUnclamped) {
  struct Case {
    float startHealth;
    std::vector<float> hits;
    float health, fill;
  };
  // Health is the start value less the sum of the hits, and the fill is health over start health.
  // A hit of 150 on 100 gives -50 and -0.5, and a hit of -20 heals to 120 and 1.2: neither end is
  // clamped.
  const Case cases[] = {{100.f, {25.f}, 75.f, 0.75f},
                        {100.f, {25.f, 25.f}, 50.f, 0.5f},
                        {100.f, {150.f}, -50.f, -0.5f},
                        {200.f, {50.f}, 150.f, 0.75f},
                        {100.f, {-20.f}, 120.f, 1.2f}};
  for (const auto& c : cases) {
    Runtime rt;
    auto* bar = GameObject::Create("Bar")->AddComponent<Image>();
    auto* e = GameObject::Create("Target")->AddComponent<game::Enemy>();
    e->startHealth = c.startHealth;
    e->healthBar = bar;
    // startHealth is set before this frame and the hits come after it, because the first frame is
    // what puts the start values in force.
    rt.Frame(kStep);
    for (float h : c.hits) e->TakeDamage(h);
    EXPECT_FLOAT_EQ(e->GetHealth(), c.health) << c.startHealth;
    EXPECT_FLOAT_EQ(bar->fillAmount, c.fill) << c.startHealth;
  }
}

TEST(Enemy, SlowScalesTheStartSpeedAndFirstFrameResets) {
  Runtime rt;
  auto* e = GameObject::Create("Target")->AddComponent<game::Enemy>();
  // This value is lost: the first frame sets the speed to the start speed of 10.
  e->speed = 99.f;
  rt.Frame(kStep);
  EXPECT_FLOAT_EQ(e->speed, 10.f);
  EXPECT_FLOAT_EQ(e->GetHealth(), 100.f);
  // Each call works from the start speed and not from the current one: speed = 10 * (1 - pct). The
  // order of the values matters here. After 0.5 a slow of 0 brings back 10, and after a full stop
  // 0.25 still gives 7.5, which slows that built on each other could not do.
  for (auto [pct, speed] : {std::pair{0.5f, 5.f}, {0.f, 10.f}, {1.f, 0.f}, {0.25f, 7.5f}}) {
    e->Slow(pct);
    EXPECT_FLOAT_EQ(e->speed, speed) << pct;
  }
}

TEST(Enemy, CommandsByNameAndNoBarIsHarmless) {
  Runtime rt;
  auto* e = GameObject::Create("Target")->AddComponent<game::Enemy>();
  rt.Frame(kStep);
  const TypeInfo* t = TypeRegistry::Of<game::Enemy>();
  // Goes through the registry by name, with plain numbers as arguments, and with healthBar never
  // set. The results match direct calls: 100 - 25 = 75 health and 10 * 0.5 = 5 speed.
  t->FindCommand("TakeDamage")->invoke(*e, 25.0);
  t->FindCommand("Slow")->invoke(*e, 0.5);
  EXPECT_FLOAT_EQ(e->GetHealth(), 75.f);
  EXPECT_FLOAT_EQ(e->speed, 5.f);
}

// ---------------------------------------------------------------- tiro + bullet

struct Range {
  GameObject* player;
  GameObject* shell;      // the projectile template
  GameObject* explosion;  // the explosion template
  game::tiro* launcher;
};

// Sets up a launcher at the origin and its target at (4, 1, -2). The target carries the tag under
// test, and has no gravity so that it stays where the tests expect the shot. The caller must have
// a Runtime alive, since the templates go into its dormant scene.
Range MakeRange(const std::string& playerTag) {
  Range r;
  r.player = GameObject::Create("Target");
  r.player->tag = playerTag;
  r.player->transform()->setPosition(Vec3(4.f, 1.f, -2.f));
  r.player->AddComponent<SphereCollider>();
  r.player->AddComponent<Rigidbody>()->useGravity = false;
  r.explosion = Template("Boom");
  // The two templates are turned about different axes, 45 degrees about z here and 90 about y for
  // the shell. A test can then tell whose rotation a clone has taken.
  r.explosion->transform()->setEulerAngles(Vec3(0.f, 0.f, 45.f));
  r.shell = Template("Shell");
  r.shell->transform()->setEulerAngles(Vec3(0.f, 90.f, 0.f));
  // The shell is a trigger, so it reports an overlap without pushing the target away. It has no
  // Rigidbody; in this pair the target carries the body.
  auto* col = r.shell->AddComponent<SphereCollider>();
  col->isTrigger = true;
  col->radius = 0.2f;
  r.shell->AddComponent<game::bullet>()->explosion = r.explosion;
  r.launcher = GameObject::Create("Launcher")->AddComponent<game::tiro>();
  r.launcher->bulletTemplate = r.shell;
  r.launcher->player = r.player->transform();
  return r;
}

TEST(tiro, ShotAppearsAtThePlayerWithTheTemplatesRotation) {
  Runtime rt;
  Range r = MakeRange("Untagged");
  Steps(rt, 1);
  // Fired by name with an empty value, so no pointer to the shot comes back and the test has to
  // search for it.
  TypeRegistry::Of<game::tiro>()->FindCommand("shootBullet")->invoke(*r.launcher, Value());
  GameObject* shot = nullptr;
  rt.ForEachObject([&](GameObject* g) {
    // The template carries the same bullet component, so it must be left out or the search could
    // stop at it.
    if (g->GetComponent<game::bullet>() && g != r.shell) shot = g;
    return !shot;
  }, true);
  ASSERT_NE(shot, nullptr);
  // The launcher stands at the origin, so this position can only have come from the target.
  EXPECT_LT(glm::length(shot->transform()->position() - Vec3(4.f, 1.f, -2.f)), 1e-5f);
  EXPECT_NEAR(shot->transform()->eulerAngles().y, 90.f, 1e-3f);
  EXPECT_EQ(r.shell->transform()->position(), Vec3(0.f));  // the template itself stays put
}

TEST(tiro, UnsetTemplateOrTargetIsLoggedNotFired) {
  Runtime rt;
  LogCapture log;
  Range r = MakeRange("Player");
  // One reference is cleared at a time while the other is valid, so each call has a single cause
  // for its failure. Each returns null and logs one error, which makes the two counted below.
  r.launcher->player = nullptr;
  EXPECT_EQ(r.launcher->shootBullet(), nullptr);
  r.launcher->player = r.player->transform();
  r.launcher->bulletTemplate = nullptr;
  EXPECT_EQ(r.launcher->shootBullet(), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
  EXPECT_TRUE(log.Contains("bulletTemplate"));
}

// The launcher fires at the player: the shot lands on it, bursts once and is gone.
TEST(bullet, ExplodesOnBlocksThePlayerAndFallingGroundOnly) {
  struct Case {
    const char* tag;
    bool explodes;
  };
  // The match is exact and depends on case: "Player" bursts the shell and "player" does not.
  const Case cases[] = {{"Player", true},    {"Bloqueio", true}, {"FallGround", true},
                        {"Untagged", false}, {"Enemy", false},   {"player", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tag);
    Runtime rt;
    Range r = MakeRange(c.tag);
    Steps(rt, 1);
    GameObject* shot = r.launcher->shootBullet();
    ASSERT_NE(shot, nullptr);
    // The handle turns false once the object is destroyed, whereas the raw pointer would be left
    // dangling. It is what tells the test whether the shot is still there.
    Handle<GameObject> live(shot);
    // The shot appears inside the target, so it has no distance to cover and a few steps are
    // enough for the contact and the removal.
    Steps(rt, 3);
    EXPECT_EQ(static_cast<bool>(live), !c.explodes);
    EXPECT_EQ(CountNamed("Boom (Clone)"), c.explodes ? 1 : 0);
    if (!c.explodes) continue;
    GameObject* boom = nullptr;
    rt.ForEachObject([&](GameObject* g) {
      if (g->name == "Boom (Clone)") boom = g;
      return !boom;
    }, true);
    EXPECT_LT(glm::length(boom->transform()->position() - Vec3(4.f, 1.f, -2.f)), 1e-4f);
    // The explosion keeps its own template's 45 degrees about z and does not take over the shell's
    // turn.
    EXPECT_NEAR(boom->transform()->eulerAngles().z, 45.f, 1e-3f);
  }
}

TEST(bullet, UntaggedColliderInTheWayIsFlownThrough) {
  Runtime rt;
  auto* wall = GameObject::Create("Wall");
  wall->AddComponent<BoxCollider>()->size = Vec3(4.f, 4.f, 0.2f);
  auto* shot = GameObject::Create("Shot");
  shot->transform()->setPosition(Vec3(0.f, 0.f, -3.f));
  shot->AddComponent<SphereCollider>()->isTrigger = true;
  auto* rb = shot->AddComponent<Rigidbody>();
  rb->useGravity = false;
  shot->AddComponent<game::bullet>()->explosion = Template("Boom");
  Steps(rt, 1);
  rb->setVelocity(Vec3(0.f, 0.f, 5.f));
  // 60 steps make 1.2 s, so at 5 units a second the shot goes from z -3 to about 3. The wall ends
  // at z 0.1, and passing z 1 shows that it did not stop the shot.
  Steps(rt, 60);
  ASSERT_EQ(shot->GetComponent<game::bullet>() != nullptr, true);
  EXPECT_GT(shot->transform()->position().z, 1.f);
  EXPECT_EQ(CountNamed("Boom (Clone)"), 0);
}

TEST(bullet, TwoBlocksInOneStepMakeOneExplosion) {
  Runtime rt;
  // The blocks are 0.5 wide and centred at x -0.3 and 0.3, which leaves a gap of only 0.1 around
  // the origin. A shot placed there touches both.
  for (float x : {-0.3f, 0.3f}) {
    auto* b = GameObject::Create("Block");
    b->tag = "Bloqueio";
    b->transform()->setPosition(Vec3(x, 0.f, 0.f));
    b->AddComponent<BoxCollider>()->size = Vec3(0.5f);
  }
  auto* shot = GameObject::Create("Shot");
  // Kept well above the blocks for the first step, so that no contact happens before the shot is
  // moved.
  shot->transform()->setPosition(Vec3(0.f, 5.f, 0.f));
  shot->AddComponent<SphereCollider>()->isTrigger = true;
  shot->AddComponent<Rigidbody>()->useGravity = false;
  shot->AddComponent<game::bullet>()->explosion = Template("Boom");
  Steps(rt, 1);
  // Moved in one go and not flown in, so both contacts fall in the same step. The second one
  // reaches a shot that has already burst, and must not make another explosion.
  shot->transform()->setPosition(Vec3(0.f));
  Steps(rt, 2);
  EXPECT_EQ(CountNamed("Boom (Clone)"), 1);
  EXPECT_EQ(CountNamed("Shot"), 0);
}

// ---------------------------------------------------------------- MoveBullet

struct Throw {
  GameObject* shot;
  Rigidbody* body;
  GameObject* dirt;
};

// Makes a rock that has not been pushed yet. hitPoint and speed have to be set before the first
// frame, because the push is given there. The 30 degree turn plays no part in the aim; it is there
// to be found again on the dirt.
Throw MakeThrow(Vec3 from, Vec3 hitPoint, int speed) {
  Throw t;
  t.dirt = Template("Dirt");
  t.shot = GameObject::Create("Rock");
  t.shot->transform()->setPosition(from);
  t.shot->transform()->setEulerAngles(Vec3(0.f, 30.f, 0.f));
  t.shot->AddComponent<SphereCollider>()->radius = 0.25f;
  t.body = t.shot->AddComponent<Rigidbody>();
  t.body->useGravity = false;
  auto* mb = t.shot->AddComponent<game::MoveBullet>();
  mb->hitPoint = hitPoint;
  mb->speed = speed;
  mb->dirt = t.dirt;
  return t;
}

TEST(MoveBullet, OnePushTowardsTheHitPoint) {
  Runtime rt;
  Throw t = MakeThrow(Vec3(0.f, 2.f, 0.f), Vec3(3.f, 2.f, 4.f), 250);
  // The way to the hit point is (3, 0, 4), which has length 5, so the direction is (0.6, 0, 0.8).
  rt.Frame(kStep);
  // 250 as a continuous force for one 0.02 s step on a unit mass: 5 units a second.
  EXPECT_LT(glm::length(t.body->velocity() - Vec3(0.6f, 0.f, 0.8f) * 5.f), 1e-3f);
  const Vec3 v = t.body->velocity();
  Steps(rt, 5);
  EXPECT_LT(glm::length(t.body->velocity() - v), 1e-4f);  // pushed only once
}

TEST(MoveBullet, LeavesDirtWhereItLandsUnlessItHitsAnEnemy) {
  for (auto [tag, leavesDirt] : {std::pair{"Untagged", true}, {"Enemy", false}, {"Player", true}}) {
    SCOPED_TRACE(tag);
    Runtime rt;
    auto* ground = GameObject::Create("Ground");
    ground->tag = tag;
    ground->AddComponent<BoxCollider>()->size = Vec3(10.f, 1.f, 10.f);
    // The push of 500 gives 10 units a second straight down. The ground's top is at y 0.5 and the
    // rock's radius is 0.25, so it lands with its centre at 0.75. Those 2.25 units take about 12
    // of the 50 steps allowed below.
    Throw t = MakeThrow(Vec3(0.f, 3.f, 0.f), Vec3(0.f, 0.f, 0.f), 500);
    Handle<GameObject> rock(t.shot);
    Vec3 last;
    // The handle is tested before each step, so the loop ends once the rock is gone and does not
    // touch a destroyed object.
    for (int i = 0; i < 50 && rock; ++i) {
      last = rock->transform()->position();
      rt.Frame(kStep);
    }
    EXPECT_FALSE(rock);
    // Whatever it hits, the rock is removed; the tag decides only whether dirt is left behind.
    // "Player" leaves dirt just as "Untagged" does.
    EXPECT_EQ(CountNamed("Dirt (Clone)"), leavesDirt ? 1 : 0);
    if (!leavesDirt) continue;
    GameObject* dirt = nullptr;
    rt.ForEachObject([&](GameObject* g) {
      if (g->name == "Dirt (Clone)") dirt = g;
      return !dirt;
    }, true);
    // 0.75 is the ground's top at 0.5 plus the rock's radius. The margin of 0.2 is what the rock
    // covers in one step at 10 units a second.
    EXPECT_NEAR(dirt->transform()->position().y, 0.75f, 0.2f);  // on the ground's top
    EXPECT_NEAR(dirt->transform()->eulerAngles().y, 30.f, 1.f);   // the rock's rotation
  }
}

}  // namespace
