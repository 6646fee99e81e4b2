#pragma once
// The menu scene and the HUD template as the game ships them, run on small fixture
// levels: a temporary assets folder joins the game's scenes, templates and textures with the
// level lists of tests/fixtures (eight map levels for the menu, the three-segment level
// of the flow tests with the HUD placed in it) and the game's dialog window. Preferences
// live in a temporary folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Objects.h"
#include "engine/core/Platform.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/Resources.h"
#include "engine/input/InputState.h"
#include "game/core/Database.h"
#include "game/core/GameManager.h"

namespace uitest {

using namespace engine;
using namespace game;
namespace fs = std::filesystem;

class UiFixture : public ::testing::Test {
 protected:
  std::unique_ptr<Runtime> rt;
  std::string tmp;

  static std::string Repo() { return fs::path(TILTRUN_FIXTURES).parent_path().parent_path().string(); }

  void SetUp() override {
    char tmpl[] = "/tmp/tiltrun-ui-XXXXXX";
    tmp = mkdtemp(tmpl);
    fs::create_directories(tmp + "/prefs");
    PlayerPrefs::SetDirectory(tmp + "/prefs");  // an empty folder: each runtime's store starts empty
    Platform::setKind(PlatformKind::Desktop);
    Platform::setScreenSize(1280, 720);
    Platform::setDensity(1.f);
    GameManager::setCurrentLevelConfig(nullptr);
  }
  void TearDown() override {
    rt.reset();  // the time scale goes with it: a new Runtime starts at 1
    Platform::setKind(PlatformKind::Desktop);
    Platform::setDensity(1.f);
    Resources::SetRoot("");
    Database::Forget();
    fs::remove_all(tmp);
  }

  // An assets folder with the game's templates, `resources` from the fixtures and the
  // scenes given (name -> file).
  void MakeRoot(const std::string& resources, const std::vector<std::pair<std::string, std::string>>& scenes) {
    const std::string root = tmp + "/assets";
    if (rt) PlayerPrefs::Save();  // as the program does at exit: the next run reads the file
    rt.reset();
    fs::remove_all(root);
    fs::create_directories(root + "/scenes");
    fs::create_directory_symlink(Repo() + "/assets/templates", root + "/templates");
    fs::create_directory_symlink(Repo() + "/assets/textures", root + "/textures");
    // The fixture's level lists, plus the game's dialog window.
    fs::create_directories(root + "/resources");
    for (const auto& entry : fs::directory_iterator(std::string(TILTRUN_FIXTURES) + "/" + resources))
      fs::create_symlink(entry.path(), root + "/resources/" + entry.path().filename().string());
    fs::create_symlink(Repo() + "/assets/resources/ModalWindow.json", root + "/resources/ModalWindow.json");
    fs::create_directory_symlink(Repo() + "/assets/lang", root + "/lang");
    for (auto& [name, file] : scenes) fs::copy_file(file, root + "/scenes/" + name + ".json");
    Resources::SetRoot("");
    Resources::SetRoot(root);
    Database::Forget();
    rt = std::make_unique<Runtime>();
    Resources::InstallSceneResolver(*rt);
  }

  // The menu scene on the eight-level map list.
  void MakeMenuRoot() {
    const std::string placeholder = tmp + "/f1.json";
    std::ofstream(placeholder) << R"({"objects": []})";
    MakeRoot("menu/resources", {{"Menu", Repo() + "/assets/scenes/Menu.json"}, {"f1", placeholder}});
    rt->SetBuildList({"Menu", "f1"});
  }

  // The flow tests' level with the HUD template placed in it.
  void MakeHudRoot() {
    nlohmann::json level;
    std::ifstream(std::string(TILTRUN_FIXTURES) + "/levelflow/scenes/Flow.json") >> level;
    level["objects"].push_back({{"template", "HUD"}});
    const std::string file = tmp + "/HudLevel.json";
    std::ofstream(file) << level.dump();
    const std::string menu = tmp + "/Menu.json";
    std::ofstream(menu) << R"({"objects": [{"name": "MenuMarker"}]})";
    MakeRoot("levelflow/resources", {{"HudLevel", file}, {"Menu", menu}});
    rt->SetBuildList({"Menu", "HudLevel"});
  }

  void Load(const std::string& scene) { ASSERT_TRUE(rt->LoadNow(scene)); }
  void Frames(int n, double dt = 0.02) {
    for (int i = 0; i < n; ++i) rt->Frame(dt);
  }
  void Seconds(double s, double dt = 0.02) { Frames(static_cast<int>(s / dt + 0.5), dt); }
  template <class F>
  double Until(F cond, double limit = 10, double dt = 0.02) {
    double t = 0;
    while (!cond() && t < limit) {
      rt->Frame(dt);
      t += dt;
    }
    return t;
  }
  // A stored level record, as the level flow writes it.
  static void StoreRecord(const std::string& level, const std::string& timeLeft, bool finalized) {
    PlayerPrefs::SetString(level, std::string("{\"timeLeft\": \"") + timeLeft + "\", \"finalized\": \"" + (finalized ? "True" : "False") + "\"}");
  }
};

}  // namespace uitest
