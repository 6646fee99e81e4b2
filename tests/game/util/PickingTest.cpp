// Picking: rays from a real camera through a screen point, against real physics
// colliders (also in the shipped level) and against planes.
#include <gtest/gtest.h>

#include <string>

#include "../../support/ScratchDir.h"
#include "engine/core/Objects.h"
#include "engine/core/Platform.h"
#include "engine/core/Runtime.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/Resources.h"
#include "engine/input/InputState.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "game/core/Database.h"
#include "game/core/GameManager.h"
#include "game/util/Picking.h"

using namespace engine;
using game::SceneQuery::Picking;

namespace {

// Half of 1280 by 720, the size SetUp gives the screen, so a ray through it runs straight along
// the camera's forward direction.
const Vec2 kCentre{640.f, 360.f};

struct PickingTest : ::testing::Test {
  void SetUp() override { Platform::setScreenSize(1280, 720); }
  Camera* MakeCamera(const Vec3& position, const Vec3& euler) {
    GameObject* go = GameObject::Create("Camera");
    go->transform()->setPosition(position);
    go->transform()->setEulerAngles(euler);
    return go->AddComponent<Camera>();
  }
  GameObject* MakeBox(const std::string& name, const Vec3& position, int layer = 0) {
    GameObject* go = GameObject::Create(name);
    go->setLayer(layer);
    go->transform()->setPosition(position);
    go->AddComponent<BoxCollider>();
    return go;
  }
  // Runs one frame after injecting the mouse position, before the caller queries through the
  // overloads that take no screen point.
  void PointAt(Vec2 p) {
    InputState::Get().InjectMouseMove(p);
    rt.Frame(0.02);
  }
  // Built with the fixture, before SetUp runs, so the helpers create their objects in a live
  // runtime; each test gets a new one.
  Runtime rt;
};

TEST_F(PickingTest, TheDefaults) {
  EXPECT_EQ(Picking::DefaultDistance, 1000.f);
  // -1 has every bit set, so the mask includes layer 31 too.
  EXPECT_EQ(Picking::DefaultLayerMask, -1);
  EXPECT_EQ(Picking::DefaultPlane.normal, Vec3(0, 1, 0));
  EXPECT_EQ(Picking::DefaultPlane.distance, 0.f);
  PointAt({123.f, 45.f});
  EXPECT_EQ(Picking::DefaultPosition(), Vec2(123.f, 45.f));
}

TEST_F(PickingTest, PickObjectWithOnlyACameraUsesThePointerEveryLayerAndARangeOf1000) {
  Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});  // looks along +Z
  // Front faces at 998.5 (within range, on the top layer) and, off to the side,
  // at 1000.5 (just beyond it).
  GameObject* near = MakeBox("Near", {0, 0, 999}, 31);
  // Set 300 up so that Near doesn't stand in front of it. The slanted ray to it runs roughly 1044
  // units (1000.5 times 1.044), past the default 1000 but within the 2000 given further down.
  GameObject* far = MakeBox("Far", {0, 300, 1001});
  rt.Frame(0.02);
  const Vec2 atFar = Vec2(cam->WorldToScreenPoint({0, 300, 1001}));

  struct Case {
    const char* what;
    Vec2 pointer;
    Transform* want;
  } cases[] = {
      {"pointer on the near box", kCentre, near->transform()},
      {"pointer on the far box: out of range", atFar, nullptr},
      {"pointer on nothing", {5.f, 5.f}, nullptr},
  };
  for (const Case& c : cases) {
    PointAt(c.pointer);
    EXPECT_EQ(Picking::PickObject(cam), c.want) << c.what;
  }
  // The same with the range, mask and point given.
  EXPECT_EQ(Picking::PickObject(cam, atFar, -1, 2000.f), far->transform());
  // Clearing bit 31 keeps the other layers, but Near is the only box on this ray, so nothing is
  // hit.
  EXPECT_EQ(Picking::PickObject(cam, kCentre, ~(1 << 31)), nullptr) << "the top layer masked out";
  EXPECT_EQ(Picking::PickObject(cam, kCentre, 1 << 31, 998.f), nullptr) << "short of the face";
  // The loop left the pointer at 5, 5, so it goes back to the centre for the overload that takes
  // only a mask.
  PointAt(kCentre);
  EXPECT_EQ(Picking::PickObject(cam, 1 << 31), near->transform());
  EXPECT_EQ(Picking::PickObject(nullptr), nullptr);
}

TEST_F(PickingTest, PickPositionOnPlanes) {
  // A hit is where the ray through the screen's centre meets the plane. The slanted camera starts
  // 4 up and 4 back and pitches down 45 degrees, so it drops 4 while moving 4 forward and lands on
  // the origin. From below, the plane is met from its back side and still counts. Misses expect
  // the zero vector, not an untouched output.
  struct Case {
    const char* what;
    Vec3 position, euler;
    engine::Plane plane;
    bool hit;
    Vec3 point;
  } cases[] = {
      {"down onto the ground", {0, 5, 0}, {90, 0, 0}, Picking::DefaultPlane, true, {0, 0, 0}},
      {"up from below", {3, -5, 1}, {-90, 0, 0}, Picking::DefaultPlane, true, {3, 0, 1}},
      {"slanted", {0, 4, -4}, {45, 0, 0}, Picking::DefaultPlane, true, {0, 0, 0}},
      {"parallel to the ground", {0, 5, 0}, {0, 0, 0}, Picking::DefaultPlane, false, {0, 0, 0}},
      {"away from the ground", {0, 5, 0}, {-90, 0, 0}, Picking::DefaultPlane, false, {0, 0, 0}},
      {"a raised plane", {1, 5, 2}, {90, 0, 0}, engine::Plane::Through({0, 1, 0}, {0, 2, 0}), true, {1, 2, 2}},
      {"a wall ahead", {0, 1, 0}, {0, 0, 0}, engine::Plane::Through({0, 0, -1}, {0, 0, 10}), true, {0, 1, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Camera* cam = MakeCamera(c.position, c.euler);
    // 7 is no coordinate expected in the table, so a leftover value can't pass for a result.
    Vec3 got(7.f, 7.f, 7.f);  // a miss must overwrite it
    EXPECT_EQ(Picking::PickPosition(cam, kCentre, c.plane, got), c.hit);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], c.point[i], 1e-3f) << i;
    Destroy(cam->gameObject());
    rt.Frame(0.02);
  }
  Vec3 got(7.f);
  EXPECT_FALSE(Picking::PickPosition(nullptr, got));
  // Without a camera the output is zeroed too, like the misses in the table.
  EXPECT_EQ(got, Vec3(0.f));
}

TEST_F(PickingTest, PickPositionFollowsThePointerOnTheDefaultPlane) {
  Camera* cam = MakeCamera({0, 10, 0}, {90, 0, 0});
  // Projecting this point and casting back through the resulting pixel must return it. x and z
  // differ in size and sign, so swapped or mirrored axes would show.
  const Vec3 target(2.f, 0.f, -3.f);
  PointAt(Vec2(cam->WorldToScreenPoint(target)));
  Vec3 got;
  ASSERT_TRUE(Picking::PickPosition(cam, got));
  EXPECT_NEAR(got.x, target.x, 1e-3f);
  EXPECT_NEAR(got.y, 0.f, 1e-4f);
  EXPECT_NEAR(got.z, target.z, 1e-3f);
}

// The shipped level, its own camera and colliders: the ball is found under the point
// where the camera shows it, the floor a little below, nothing in the sky.
TEST(PickingInTheLevel, FindsTheBallAndTheFloorThroughTheMainCamera) {
  const std::string prefs = testsupport::ScratchDir("picking-prefs");
  PlayerPrefs::SetDirectory(prefs);
  Platform::setScreenSize(1280, 720);
  Resources::SetRoot(std::string(TILTRUN_SOURCE_DIR) + "/assets");
  game::Database::Forget();
  game::GameManager::setCurrentLevelConfig(nullptr);
  {
    // The inner scope destroys the runtime before the resource root is reset and the database
    // forgotten below.
    Runtime rt;
    Resources::InstallSceneResolver(rt);
    ASSERT_TRUE(rt.LoadNow("f1"));
    for (int i = 0; i < 5; ++i) rt.Frame(0.02);
    GameObject* ball = FindWithTag("Player");
    GameObject* camObject = FindWithTag("MainCamera");
    ASSERT_NE(ball, nullptr);
    ASSERT_NE(camObject, nullptr);
    Camera* cam = camObject->GetComponent<Camera>();
    ASSERT_NE(cam, nullptr);
    ASSERT_NE(ball->GetComponent<SphereCollider>(), nullptr);

    const Vec3 onScreen = cam->WorldToScreenPoint(ball->transform()->position());
    // z is the depth along the view. Without this check, a ball behind the camera would give a
    // pixel that doesn't show it, and the pick below would fail for an unclear reason.
    ASSERT_GT(onScreen.z, 0.f) << "the ball is in front of the camera";
    InputState::Get().InjectMouseMove(Vec2(onScreen));
    rt.Frame(0.02);
    EXPECT_EQ(Picking::PickObject(cam), ball->transform());

    // Below the ball on the screen: the floor it rolls on, a static collider.
    const Vec3 belowBall = cam->WorldToScreenPoint(ball->transform()->position() + Vec3(0, -0.5f, -1.5f));
    // The explicit point takes the place of the pointer, which still rests where the ball was
    // picked.
    Transform* floor = Picking::PickObject(cam, Vec2(belowBall));
    ASSERT_NE(floor, nullptr);
    EXPECT_NE(floor, ball->transform());
    EXPECT_NE(floor->GetComponent<BoxCollider>(), nullptr) << floor->gameObject()->Path();

    // The top edge of the screen looks into the sky.
    EXPECT_EQ(Picking::PickObject(cam, Vec2(640.f, 719.f)), nullptr);
  }
  Resources::SetRoot("");
  game::Database::Forget();
}

}  // namespace
