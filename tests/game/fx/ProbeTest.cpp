// Reflection probes: re-rendered on contact as each component's flags say (real
// physics, headless), and, drawn by the real GL renderer, seen in a glossy ball.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/VideoService.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ReflectionProbe.h"
#include "game/fx/ManualUpdateReflectionProbe.h"
#include "game/fx/UpdateReflectionProbeOnCollision.h"
#include "tests/support/HiddenWindow.h"

using namespace engine;

namespace {

// A ball sliding (no gravity) through a trigger gate into a wall: one trigger entry,
// one collision.
struct Drop {
  // Constructed before the constructor body runs, so a runtime already exists when the objects are
  // created. The raw pointers below are never deleted here.
  Runtime rt;
  GameObject* ball;
  GameObject* floor;  // the wall that is hit
  GameObject* gate;
  Drop() {
    floor = GameObject::Create("Wall");
    // With a depth of 1 the near face is at z 2.5, so the ball of radius 0.5 touches it when its
    // centre reaches z 2.
    floor->transform()->setPosition(Vec3(0.f, 0.f, 3.f));
    floor->AddComponent<BoxCollider>()->size = Vec3(10.f, 10.f, 1.f);
    gate = GameObject::Create("Gate");
    auto* box = gate->AddComponent<BoxCollider>();
    // Spans z -0.5 to 0.5. The ball starts at z -3, clear of it, so the entry happens during the
    // run and not at the start.
    box->size = Vec3(4.f, 4.f, 1.f);
    box->isTrigger = true;
    ball = GameObject::Create("Ball");
    ball->transform()->setPosition(Vec3(0.f, 0.f, -3.f));
    ball->AddComponent<SphereCollider>()->radius = 0.5f;
    auto* rb = ball->AddComponent<Rigidbody>();
    // Nothing holds the ball up, so gravity would pull it off the straight line through the gate
    // to the wall.
    rb->useGravity = false;
  }
  void Run() {
    rt.Frame(0.02f);
    ball->GetComponent<Rigidbody>()->setVelocity(Vec3(0.f, 0.f, 4.f));
    // 80 steps of 0.02 s at speed 4 cover up to 6.4 units; the wall is met after 5, at about 1.25
    // s.
    for (int i = 0; i < 80; ++i) rt.Frame(0.02f);
  }
};

}  // namespace

TEST(ReflectionProbeUpdates, OnCollisionAndTriggerAsTheFlagsSay) {
  struct Case {
    const char* name;
    bool onCollision, onTrigger;
    int expected;  // renders beyond the one at start
  } cases[] = {{"both", true, true, 2}, {"collision only", true, false, 1}, {"trigger only", false, true, 1}, {"neither", false, false, 0}};
  for (const Case& c : cases) {
    // A new runtime for each case keeps render counts and contacts from carrying over.
    Drop d;
    auto* probeGo = GameObject::Create("Probe");
    auto* probe = probeGo->AddComponent<ReflectionProbe>();
    // The floor is hit, the gate is entered: both carry the updater.
    for (GameObject* g : {d.floor, d.gate}) {
      // Both updaters drive the same probe, so its count adds up the gate's entry and the wall's
      // hit. With "collision only" the gate adds nothing and the wall adds one: 1 + 1 = 2 renders.
      auto* m = g->AddComponent<game::ManualUpdateReflectionProbe>();
      m->probe = probe;
      m->onCollision = c.onCollision;
      m->onTrigger = c.onTrigger;
    }
    d.Run();
    EXPECT_EQ(probe->renderCount(), 1 + c.expected) << c.name;
  }
}

TEST(ReflectionProbeUpdates, TheBallsOwnProbeOnEachCollision) {
  Drop d;
  auto* probe = d.ball->AddComponent<ReflectionProbe>();
  // The probe is added first, and the updater must report it before any frame has run.
  auto* u = d.ball->AddComponent<game::UpdateReflectionProbeOnCollision>();
  EXPECT_EQ(u->probe(), probe);
  d.Run();
  EXPECT_EQ(probe->renderCount(), 2);  // at start, then the wall (the trigger is no collision)
}

TEST(ReflectionProbePixels, AGlossyBallShowsTheRedWallBesideIt) {
  // The final 0 keeps a driver already set in the environment. This has to come before the first
  // window is opened.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  auto draw = [](bool withProbe) {
    Runtime rt;
    auto* sun = GameObject::Create("Sun");
    sun->transform()->setRotation(EulerToQuat(Vec3(50.f, 30.f, 0.f)));
    sun->AddComponent<Light>()->shadows = LightShadows::None;
    auto* ball = GameObject::Create("Ball");
    ball->AddComponent<MeshFilter>()->meshName = "Sphere";
    ball->transform()->setLocalScale(Vec3(2.f));
    ball->AddComponent<MeshRenderer>()->setSharedMaterial(Material::Lit(Color(0.8f, 0.8f, 0.8f, 1.f), 1.f));
    if (withProbe) ball->AddComponent<ReflectionProbe>()->size = Vec3(3.f);
    auto* wall = GameObject::Create("RedWall");
    wall->transform()->setPosition(Vec3(4.f, 0.f, 0.f));
    wall->transform()->setLocalScale(Vec3(0.5f, 12.f, 12.f));
    wall->AddComponent<MeshFilter>()->meshName = "Cube";
    auto red = Material::Lit(Color(1.f, 0.f, 0.f, 1.f));
    red->SetColor("_EmissionColor", Color(0.8f, 0.f, 0.f, 1.f));
    wall->AddComponent<MeshRenderer>()->setSharedMaterial(red);
    auto* camGo = GameObject::Create("Main");
    camGo->transform()->setPosition(Vec3(0.f, 0.f, -6.f));
    auto* cam = camGo->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color(0.1f, 0.1f, 0.1f, 1.f);
    // The square view reaches about 1.6 units to each side at the ball and 3.2 at the wall's far
    // end. The wall's near face is at x 3.75, so it is never seen directly and red on the ball has
    // to come from a reflection.
    cam->fieldOfView = 30.f;
    VideoService& video = rt.services().Add<VideoService>();
    VideoOptions o = testsupport::HiddenWindow(200, 200);
    std::string error;
    std::vector<uint8_t> px;
    EXPECT_TRUE(video.Open(o, error)) << error;
    // A failed open returns an empty buffer, which the size checks below stop before any pixel is
    // indexed.
    if (!video.isOpen()) return px;
    for (int i = 0; i < 3; ++i) rt.Frame(1.0 / 60.0);
    int w = 0, h = 0;
    EXPECT_TRUE(GraphicsDevice::current()->ReadScreen(px, w, h));
    return px;
  };
  const auto plain = draw(false), probed = draw(true);
  ASSERT_EQ(plain.size(), 200u * 200u * 4u);
  ASSERT_EQ(probed.size(), plain.size());
  // The ball's right limb faces the wall: red in its reflection; the left limb is not.
  auto redness = [](const std::vector<uint8_t>& p, int x, int y) {
    const uint8_t* q = &p[(static_cast<size_t>(y) * 200 + static_cast<size_t>(x)) * 4];
    // Grey gives 0, while 200,100,100 gives 100, so brightness alone does not count as red.
    return int(q[0]) - (int(q[1]) + int(q[2])) / 2;
  };
  int gain = 0, leftGain = 0;
  // The two blocks mirror each other about the image centre, column 128 matching 71. Subtracting
  // the plain picture removes the ball's ordinary shading.
  for (int y = 90; y < 110; ++y) {
    for (int x = 128; x < 138; ++x) gain += redness(probed, x, y) - redness(plain, x, y);
    for (int x = 62; x < 72; ++x) leftGain += redness(probed, x, y) - redness(plain, x, y);
  }
  // Each block holds 20 x 10 = 200 pixels, so the gain must average more than 30 a pixel.
  EXPECT_GT(gain, 200 * 30) << "no red reflected on the side facing the wall";
  EXPECT_LT(leftGain, gain / 4);
}
