/*
 * Gives each test a fresh editor session over program-wide state. SetUp points the folders,
 * platform and static game data at known values before it makes the runtime, then the session on
 * top of that runtime. TearDown takes the two down in the opposite order and clears the editor
 * flag, asset root and game data for the next test.
 */
#pragma once
// The editor on the shipped assets: a runtime of its own, preferences in a scratch
// folder, the game's build list.
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/lib/Composition.h"
#include "editor/EditorSession.h"
#include "engine/core/Platform.h"
#include "engine/core/Runtime.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/Resources.h"
#include "engine/data/TreeWriter.h"
#include "game/core/Database.h"
#include "game/core/GameManager.h"
#include "tests/support/ScratchDir.h"

namespace editortest {

inline std::string Assets() { return std::string(TILTRUN_SOURCE_DIR) + "/assets"; }

// Every scene the game ships.
inline std::vector<std::string> ShippedScenes() {
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(Assets() + "/scenes"))
    if (e.path().extension() == ".json") out.push_back(e.path().stem().string());
  // Directory iteration has no specified order, so sorting keeps the list the same on every
  // machine.
  std::sort(out.begin(), out.end());
  return out;
}

// A file that cannot be opened gives an empty string, not an error.
inline std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

struct EditorFixture : ::testing::Test {
  std::string dir = testsupport::ScratchDir("editor");
  std::unique_ptr<engine::Runtime> rt;
  std::unique_ptr<editor::EditorSession> session;

  void SetUp() override {
    std::filesystem::create_directories(dir + "/prefs");
    engine::PlayerPrefs::SetDirectory(dir + "/prefs");
    engine::Platform::setKind(engine::PlatformKind::Desktop);
    engine::Platform::setScreenSize(1280, 720);
    engine::Platform::setEditor(true);
    engine::Resources::SetRoot(Assets());
    game::Database::Forget();
    game::GameManager::setCurrentLevelConfig(nullptr);
    rt = std::make_unique<engine::Runtime>();
    engine::Resources::InstallSceneResolver(*rt);
    std::vector<std::string> list;
    std::string error;
    // A failure here leaves SetUp with no session made; TearDown still runs, and resetting the
    // empty pointer is harmless.
    ASSERT_TRUE(engine::Resources::ReadBuildList(Assets(), list, error)) << error;
    rt->SetBuildList(list);
    session = std::make_unique<editor::EditorSession>(*rt);
  }
  void TearDown() override {
    // The session was built on a reference to the runtime, so it has to go first.
    session.reset();
    rt.reset();
    engine::Platform::setEditor(false);
    engine::Resources::SetRoot("");
    game::Database::Forget();
    game::GameManager::setCurrentLevelConfig(nullptr);
    std::filesystem::remove_all(dir);
  }

  void Open(const std::string& scene) {
    std::string error;
    // A failed assertion returns from this helper only; the calling test runs on unless it checks
    // for the failure.
    ASSERT_TRUE(session->Open(scene, error)) << error;
  }
  // The running scene as the tree writer sees it.
  engine::Value Live() const { return engine::TreeWriter::WriteScene(rt->activeScene()); }
  void Frames(int n) {
    // The step is fixed, so 50 frames advance by 1.0 however fast the machine runs.
    for (int i = 0; i < n; ++i) session->Frame(0.02);
  }
};

}  // namespace editortest
