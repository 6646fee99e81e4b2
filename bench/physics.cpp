// One fixed physics step of a level: a ball rolling under torque over 300 static
// pieces (floor tiles and walls) among 20 dynamic props.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {
using namespace engine;

// The objects go to whichever Runtime is current, as no runtime is passed here, so both benchmarks
// declare their Runtime before their Level.
struct Level {
  Rigidbody* ball = nullptr;
  int step = 0;

  Level() {
    // 14 × 20 floor tiles of 1 × 1 and 20 low walls: 300 static pieces.
    for (int x = 0; x < 14; ++x)
      for (int z = 0; z < 20; ++z) {
        GameObject* tile = GameObject::Create("Tile");
        // Centres run from -6.5 to 6.5 in x and -9.5 to 9.5 in z, so the floor is centred on the
        // origin with its top at y = 0.
        tile->transform()->setPosition({x - 6.5f, -0.25f, z - 9.5f});
        tile->AddComponent<BoxCollider>()->size = {1, 0.5f, 1};
      }
    for (int i = 0; i < 20; ++i) {
      GameObject* wall = GameObject::Create("Wall");
      const float side = i < 10 ? -7.25f : 7.25f;
      // The inner faces stand at x = ±7, the floor's edge; ten walls of length 2 a side cover z
      // from -10 to 10. The z ends stay open.
      wall->transform()->setPosition({side, 0.5f, (i % 10) * 2.f - 9.f});
      wall->AddComponent<BoxCollider>()->size = {0.5f, 1, 2};
    }
    for (int i = 0; i < 20; ++i) {
      GameObject* prop = GameObject::Create("Prop");
      // 0.314 is about a twentieth of a full turn, which spreads the props evenly round an
      // ellipse.
      const float a = i * 0.314f;
      prop->transform()->setPosition({std::cos(a) * 5.f, 0.25f, std::sin(a) * 7.f});
      prop->AddComponent<BoxCollider>()->size = Vec3(0.5f);
      prop->AddComponent<Rigidbody>()->mass = 0.5f;
    }
    GameObject* b = GameObject::Create("Ball");
    b->transform()->setPosition({0, 0.5f, 0});
    b->AddComponent<SphereCollider>()->radius = 0.5f;
    ball = b->AddComponent<Rigidbody>();
    ball->maxAngularVelocity = 25;
  }

  // Call once before each step. The torque's direction turns 0.014 radians a call, a full circle
  // in about 449 calls, and leaving the inner area puts the ball back at the centre before it can
  // roll off an open end.
  void Drive() {
    const float a = step++ * 0.02f * 0.7f;
    ball->AddTorque(Vec3(std::cos(a), 0, -std::sin(a)) * 7.f);
    const Vec3 p = ball->transform()->position();
    if (std::abs(p.x) > 5.5f || std::abs(p.z) > 8.5f) ball->transform()->setPosition({0, 0.5f, 0});
  }
};

void PhysicsStepLevel(benchmark::State& state) {
  Runtime rt;
  Level level;
  PhysicsWorld& world = PhysicsWorld::Current();
  for (int i = 0; i < 100; ++i) {  // settle: props land, floors merge
    level.Drive();
    world.Step(0.02f);
  }
  for (auto _ : state) {
    level.Drive();
    world.Step(0.02f);
  }
  state.counters["bulletObjects"] = world.bulletObjectCount();
}
BENCHMARK(PhysicsStepLevel)->Unit(benchmark::kMicrosecond);

// The same through the frame loop: one frame of one fixed step.
void FrameWithPhysicsLevel(benchmark::State& state) {
  Runtime rt;
  Level level;
  for (int i = 0; i < 100; ++i) {
    level.Drive();
    rt.Frame(0.02);
  }
  for (auto _ : state) {
    level.Drive();
    rt.Frame(0.02);
  }
}
BENCHMARK(FrameWithPhysicsLevel)->Unit(benchmark::kMicrosecond);
}  // namespace
