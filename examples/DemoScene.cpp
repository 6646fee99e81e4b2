/*
 * Builds a fixed 3D scene in code and draws a small 2D overlay over it. Register makes the
 * component type known and stores Build under the scene's name; Build then creates the camera, the
 * sun and the shapes through the Shape helper. DemoSpinner has two separate uses: on the crate it
 * turns the object, and on the otherwise empty caption object it draws the overlay each frame.
 */
#include "examples/DemoScene.h"

#include <cmath>
#include <cstdio>
#include <mutex>

#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeInfo.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas2D.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderSettings.h"

namespace examples {

using namespace engine;

namespace {

// Creates a root object with a mesh chosen by name and a lit material, and returns it so that
// callers can add components or adjust the material.
GameObject* Shape(const std::string& name, const std::string& mesh, const Vec3& pos, const Vec3& scale, const Color& color,
                  float gloss = 0.2f, const Vec3& euler = Vec3(0.f)) {
  GameObject* g = GameObject::Create(name);
  g->transform()->setPosition(pos);
  g->transform()->setLocalScale(scale);
  g->transform()->setEulerAngles(euler);
  g->AddComponent<MeshFilter>()->meshName = mesh;
  g->AddComponent<MeshRenderer>()->setSharedMaterial(Material::Lit(color, gloss));
  return g;
}

// A soft two-tone checker for the floor.
std::shared_ptr<Texture2D> FloorTexture() {
  auto t = std::make_shared<Texture2D>(64, 64);
  t->name = "DemoFloor";
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      // The four 32-pixel squares alternate by the parity of their column plus row: (40, 10) gives
      // 1 + 0, a light square, and (40, 40) gives 1 + 1, a dark one. The line test comes first in
      // the choice of v, so (32, 5) is a line at 0.88. Lines lie on one pair of edges of each
      // square, which is enough for an unbroken grid when the texture repeats.
      bool dark = ((x / 32) + (y / 32)) % 2 == 0;
      bool line = x % 32 == 0 || y % 32 == 0;
      float v = line ? 0.88f : dark ? 0.95f : 1.f;
      t->SetPixel(x, y, Color(v, v, v, 1.f));
    }
  t->filterMode = FilterMode::Trilinear;
  t->Apply();
  return t;
}

}  // namespace

void DemoScene::Build() {
  // Starts from the defaults so that settings of an earlier scene do not leak into this one.
  RenderSettings::Reset();
  RenderSettings::setFogColor(Color(0.80f, 0.86f, 0.92f, 1.f));
  // The horizon has the same colour as the fog, so distant geometry fades into the sky without a
  // visible edge.
  RenderSettings::setSkyHorizonColor(Color(0.80f, 0.86f, 0.92f, 1.f));
  RenderSettings::setFogStartDistance(18.f);
  RenderSettings::setFogEndDistance(70.f);

  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->transform()->setPosition(Vec3(0.f, 5.f, -9.f));
  cam->transform()->LookAt(Vec3(0.f, 0.8f, 1.5f));
  Camera* c = cam->AddComponent<Camera>();
  c->fieldOfView = 55.f;
  // Well past the end of the fog at 70, so shapes have faded out before the far plane cuts them
  // off.
  c->farClipPlane = 200.f;

  GameObject* sun = GameObject::Create("Sun");
  sun->transform()->setEulerAngles(Vec3(42.f, -62.f, 0.f));
  Light* l = sun->AddComponent<Light>();
  l->intensity = 1.15f;
  l->shadows = LightShadows::Soft;
  l->shadowStrength = 0.85f;

  GameObject* floor = Shape("Floor", "Plane", Vec3(0.f), Vec3(16.f, 1.f, 16.f), Color(0.86f, 0.88f, 0.90f, 1.f), 0.05f);
  auto fm = floor->GetComponent<MeshRenderer>()->sharedMaterial();
  fm->setMainTexture(FloorTexture());
  // The texture holds two squares each way, so 80 repeats give 160 squares along a side.
  fm->setMainTextureScale(Vec2(80.f, 80.f));

  Shape("Ramp", "Wedge", Vec3(-3.2f, 0.5f, 2.5f), Vec3(2.f, 1.f, 3.f), Color(0.36f, 0.62f, 0.93f, 1.f), 0.3f);
  // The cubes stand on the floor because y is half their height: 0.6 for this 1.2 crate, 0.25 for
  // the 0.5 step. At the default 30 degrees per second the crate takes 12 seconds for a turn.
  Shape("Crate", "Cube", Vec3(3.f, 0.6f, 1.8f), Vec3(1.2f), Color(0.98f, 0.66f, 0.30f, 1.f), 0.25f, Vec3(0.f, 25.f, 0.f))
      ->AddComponent<DemoSpinner>();
  Shape("Pillar", "Cylinder", Vec3(1.2f, 1.f, 4.5f), Vec3(0.9f, 1.f, 0.9f), Color(0.55f, 0.80f, 0.55f, 1.f), 0.2f);
  Shape("Capsule", "Capsule", Vec3(-1.2f, 1.f, 5.5f), Vec3(0.8f), Color(0.86f, 0.50f, 0.78f, 1.f), 0.4f);
  Shape("Step", "Cube", Vec3(4.6f, 0.25f, 5.5f), Vec3(2.f, 0.5f, 2.f), Color(0.75f, 0.77f, 0.82f, 1.f), 0.1f);
  // Six posts 2.4 apart, from x = -6 to x = 6, centred on the scene.
  for (int i = 0; i < 6; ++i)
    Shape("Post " + std::to_string(i), "Cube", Vec3(-6.f + 2.4f * static_cast<float>(i), 0.4f, 10.f), Vec3(0.4f, 0.8f, 0.4f),
          Color(0.95f, 0.95f, 0.97f, 1.f), 0.1f);
  Shape("Ball", "Sphere", Vec3(0.f, 0.5f, 0.f), Vec3(1.f), Color(0.93f, 0.27f, 0.30f, 1.f), 0.7f);

  GameObject* caption = GameObject::Create("Caption");
  // Only this spinner has drawCaption set, so the overlay is drawn once per frame and not again by
  // the crate.
  caption->AddComponent<DemoSpinner>()->drawCaption = true;
  caption->GetComponent<DemoSpinner>()->degreesPerSecond = 0.f;
}

void DemoScene::Register(Runtime& runtime) {
  // The types come first, so DemoSpinner is registered before the scene can be loaded by name.
  RegisterTypes();
  runtime.RegisterSceneBuilder(kName, [] { Build(); });
}

void DemoSpinner::Update() {
  // Scaled by the frame time so the speed does not depend on the frame rate: 30 degrees per second
  // at 60 frames is half a degree a frame.
  if (degreesPerSecond != 0.f) transform()->Rotate(Vec3(0.f, degreesPerSecond * static_cast<float>(Time::deltaTime()), 0.f));
}

// Draws in raw screen pixels from the top-left corner, so the overlay keeps its pixel size on any
// screen. Later calls cover earlier ones, which is why each panel precedes its text.
void DemoSpinner::LateUpdate() {
  if (!drawCaption) return;
  Canvas2D& c = Canvas2D::screen();
  const float w = static_cast<float>(Platform::screenWidth());
  c.FillRoundedRect({24.f, 24.f, 360.f, 92.f}, 14.f, Color(0.08f, 0.10f, 0.16f, 0.72f));
  TextStyle title;
  title.size = 30.f;
  title.color = Color(1.f);
  title.shadowOffset = Vec2(0.f, 2.f);
  c.DrawText("Tiltrun", {44.f, 34.f, 320.f, 40.f}, title);
  TextStyle sub;
  sub.size = 16.f;
  sub.color = Color(0.80f, 0.86f, 0.95f, 1.f);
  char frame[64];
  // The fixed text takes 23 characters and a 64-bit number at most 20, so the line fits the buffer
  // with its terminator.
  std::snprintf(frame, sizeof frame, "renderer check - frame %lld", static_cast<long long>(Time::frameCount()));
  c.DrawText(frame, {44.f, 78.f, 320.f, 24.f}, sub);
  // A timer ring and a bar, as the HUD would draw them.
  const float t = static_cast<float>(Time::time());
  // The sine is mapped to 0..1 and then to 0.25..0.75, so the ring swings around half full and is
  // never empty or complete.
  ImageFill ring{ImageFill::Method::Radial360, 0.25f + 0.5f * (0.5f + 0.5f * std::sin(t)), 2, true};
  c.DrawImage(nullptr, {w - 104.f, 24.f, 80.f, 80.f}, Vec4(0.f, 0.f, 1.f, 1.f), Color(1.f, 0.78f, 0.25f, 0.95f), ring, 40.f);
  // A 48-pixel disc centred on the 80-pixel one covers its middle and leaves a ring 16 pixels
  // wide.
  c.FillRoundedRect({w - 88.f, 40.f, 48.f, 48.f}, 24.f, Color(0.08f, 0.10f, 0.16f, 0.85f));
  TextStyle num;
  num.size = 18.f;
  num.align = TextAlign::Center;
  num.valign = TextVAlign::Middle;
  c.DrawText("42", {w - 88.f, 40.f, 48.f, 48.f}, num);
}

void DemoScene::RegisterTypes() {
  // The flag is shared by the whole process, so registering the scene with several runtimes still
  // registers the type once.
  static std::once_flag once;
  std::call_once(once, [] { engine::Register<DemoSpinner>("DemoSpinner", "Component"); });
}

}  // namespace examples
