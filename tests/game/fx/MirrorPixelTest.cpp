// A red cube above a mirror floor, drawn by the real GL renderer offscreen: its image
// shows in the floor where the mirrored cube projects, and a cube on layer 4 never does.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/platform/VideoService.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/ReflectionQuality.h"
#include "game/fx/PlanarRealtimeReflectio.h"
#include "tests/support/HiddenWindow.h"

using namespace engine;
using game::ReflectionQuality;

namespace {

constexpr int kW = 320, kH = 240;

struct Pixels {
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  // Screen points are bottom-left; the read rows are top to bottom.
  const uint8_t* At(const Vec3& screen) const {
    const int x = static_cast<int>(screen.x), y = h - 1 - static_cast<int>(screen.y);
    return &rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
  }
};

bool Red(const uint8_t* p) { return p[0] > 120 && p[0] > 2 * p[1] && p[0] > 2 * p[2]; }
bool Green(const uint8_t* p) { return p[1] > 100 && p[1] > 2 * p[0] && p[1] > 2 * p[2]; }

GameObject* Cube(const char* name, const Vec3& at, const Color& c, int layer) {
  auto* go = GameObject::Create(name);
  go->transform()->setPosition(at);
  go->setLayer(layer);
  go->AddComponent<MeshFilter>()->meshName = "Cube";
  auto m = Material::Lit(c);
  m->SetColor("_EmissionColor", c * 0.6f);
  go->AddComponent<MeshRenderer>()->setSharedMaterial(m);
  return go;
}

// Draws the scene with or without the mirror component on the floor.
Pixels Draw(bool mirror) {
  Runtime rt;
  game::ReflectionQuality::setLevel(game::ReflectionQuality::High);  // a stored preference of this run
  auto* sun = GameObject::Create("Sun");
  sun->transform()->setRotation(EulerToQuat(Vec3(50.f, 30.f, 0.f)));
  sun->AddComponent<Light>()->shadows = LightShadows::None;

  auto* floor = GameObject::Create("Floor");
  floor->AddComponent<MeshFilter>()->meshName = "Plane";
  auto floorMat = std::make_shared<Material>("Reflective");
  floorMat->setColor(Color(0.25f, 0.25f, 0.28f, 1.f));
  floorMat->SetFloat("_Reflectivity", 0.85f);
  floorMat->SetFloat("_Glossiness", 0.9f);
  floor->AddComponent<MeshRenderer>()->setSharedMaterial(floorMat);
  if (mirror) floor->AddComponent<game::PlanarRealtimeReflectio>()->m_TextureResolution = 512;

  Cube("Red", Vec3(-1.2f, 1.5f, 0.f), Color(0.9f, 0.05f, 0.05f, 1.f), 0);
  Cube("Green", Vec3(1.2f, 1.5f, 0.f), Color(0.05f, 0.9f, 0.05f, 1.f), game::PlanarRealtimeReflectio::kNeverReflectedLayer);

  auto* camGo = GameObject::Create("Main");
  camGo->tag = "MainCamera";
  camGo->transform()->setPosition(Vec3(0.f, 2.5f, -7.f));
  camGo->transform()->setRotation(LookRotation(Vec3(0.f, -1.2f, 0.f) - Vec3(0.f, 2.5f, -7.f)));
  auto* cam = camGo->AddComponent<Camera>();
  cam->clearFlags = CameraClearFlags::SolidColor;
  cam->backgroundColor = Color(0.1f, 0.15f, 0.5f, 1.f);

  VideoService& video = rt.services().Add<VideoService>();
  VideoOptions o = testsupport::HiddenWindow(kW, kH);
  std::string error;
  Pixels px;
  EXPECT_TRUE(video.Open(o, error)) << error;
  if (!video.isOpen()) return px;
  for (int i = 0; i < 2; ++i) rt.Frame(1.0 / 60.0);
  EXPECT_TRUE(GraphicsDevice::current()->ReadScreen(px.rgba, px.w, px.h));
  return px;
}

}  // namespace

TEST(MirrorPixels, RedCubeShowsMirroredAndLayerFourDoesNot) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  Pixels plain = Draw(false);
  Pixels mirrored = Draw(true);
  ASSERT_EQ(mirrored.w, kW);
  ASSERT_EQ(plain.w, kW);

  // Where the cubes and their images project (same camera in both runs).
  Runtime rt;
  auto* go = GameObject::Create("Main");
  go->transform()->setPosition(Vec3(0.f, 2.5f, -7.f));
  go->transform()->setRotation(LookRotation(Vec3(0.f, -1.2f, 0.f) - Vec3(0.f, 2.5f, -7.f)));
  auto* c = go->AddComponent<Camera>();
  c->setAspect(static_cast<float>(kW) / kH);
  auto screen = [&](const Vec3& w) {
    Vec3 v = c->WorldToViewportPoint(w);
    return Vec3(v.x * kW, v.y * kH, v.z);
  };
  const Vec3 red = screen(Vec3(-1.2f, 1.5f, 0.f)), redImage = screen(Vec3(-1.2f, -1.5f, 0.f));
  const Vec3 green = screen(Vec3(1.2f, 1.5f, 0.f)), greenImage = screen(Vec3(1.2f, -1.5f, 0.f));

  // Both cubes are drawn directly in both runs.
  EXPECT_TRUE(Red(mirrored.At(red)));
  EXPECT_TRUE(Green(mirrored.At(green)));
  EXPECT_TRUE(Green(plain.At(green)));
  // The floor below the red cube is grey without the mirror and red with it.
  EXPECT_FALSE(Red(plain.At(redImage)));
  const uint8_t* r = mirrored.At(redImage);
  EXPECT_TRUE(Red(r)) << int(r[0]) << "," << int(r[1]) << "," << int(r[2]);
  // Layer 4 never reaches the reflection.
  const uint8_t* g = mirrored.At(greenImage);
  EXPECT_FALSE(Green(g)) << int(g[0]) << "," << int(g[1]) << "," << int(g[2]);
  EXPECT_NEAR(g[1], plain.At(greenImage)[1], 40);
}
