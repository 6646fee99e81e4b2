#pragma once
// The runner's shipped scenes, run in a test runtime on the game's own assets folder,
// with preferences in a scratch folder. Helpers press the 3D buttons where the camera
// shows them, as a finger would.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Platform.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/Resources.h"
#include "engine/input/InputState.h"
#include "engine/render/Camera.h"
#include "tests/support/ScratchDir.h"

namespace runnertest {

using namespace engine;
namespace fs = std::filesystem;

class RunnerFixture : public ::testing::Test {
 protected:
  std::string scratch;
  std::unique_ptr<Runtime> rt;

  static std::string Assets() { return fs::path(TILTRUN_SOURCE_DIR).string() + "/assets"; }

  void SetUp() override {
    scratch = testsupport::ScratchDir("runner");
    PlayerPrefs::SetDirectory(scratch);
    Platform::setKind(PlatformKind::Desktop);
    Platform::setScreenSize(1280, 720);
    Platform::ClearQuit();
    Resources::SetRoot(Assets());
    NewRuntime();
  }
  void TearDown() override {
    rt.reset();
    Platform::ClearQuit();
    Platform::setScreenSize(1280, 720);
    Resources::SetRoot("");
    fs::remove_all(scratch);
  }
  // A fresh runtime on the same preferences folder (what was saved is read back).
  void NewRuntime() {
    if (rt) PlayerPrefs::Save();
    rt.reset();
    rt = std::make_unique<Runtime>();
    Resources::InstallSceneResolver(*rt);
    rt->SetBuildList({"Menu", "f1", "Splash", "menufree", "load", "free"});
  }
  void Load(const std::string& scene) { ASSERT_TRUE(rt->LoadNow(scene)) << scene; }
  void Frames(int n, double dt = 0.02) {
    for (int i = 0; i < n; ++i) rt->Frame(dt);
  }
  template <class F>
  double Until(F cond, double limit = 20, double dt = 0.02) {
    double t = 0;
    while (!cond() && t < limit) {
      rt->Frame(dt);
      t += dt;
    }
    return t;
  }
  std::string Active() { return SceneManager::GetActiveScene().name(); }
  GameObject* Get(const std::string& path) {
    GameObject* go = Find(path);
    EXPECT_NE(go, nullptr) << path;
    return go;
  }
  // Where the main camera shows an object, in screen pixels.
  Vec2 ScreenOf(const std::string& path) {
    GameObject* go = Get(path);
    Camera* cam = Camera::main();
    if (!go || !cam) return {-1, -1};
    const Vec3 p = cam->WorldToScreenPoint(go->transform()->position());
    return {p.x, p.y};
  }
  void PointerDown(Vec2 at) {
    InputState::Get().InjectMouseMove(at);
    InputState::Get().InjectMouseButton(0, true);
    rt->Frame(0.02);
  }
  void PointerUp(Vec2 at) {
    InputState::Get().InjectMouseMove(at);
    InputState::Get().InjectMouseButton(0, false);
    rt->Frame(0.02);
  }
  void Tap(Vec2 at) {
    PointerDown(at);
    PointerUp(at);
  }
  void Tap(const std::string& path) { Tap(ScreenOf(path)); }
};

}  // namespace runnertest
