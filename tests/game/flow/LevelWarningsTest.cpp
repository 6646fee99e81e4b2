// A level that loads but cannot play as made says so when it starts, naming the object
// and what to change; a level made right says nothing of the kind.
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "FlowFixture.h"
#include "tests/support/ScratchDir.h"

namespace flowtest {

TEST_F(FlowFixture, ALevelThatCannotPlayAsMadeSaysWhyWhenItStarts) {
  namespace fs = std::filesystem;
  using Json = nlohmann::json;
  const struct {
    const char* what;
    void (*change)(Json& objects);  // objects[1] is the SceneMaster, objects[2] the ball
    const char* warning;            // empty: none of these warnings
  } cases[] = {
      {"made right", [](Json&) {}, ""},
      {"no checkpoints", [](Json& o) { o[1]["components"][0]["fields"]["Checkpoints"] = Json::array(); },
       "the level has no checkpoints"},
      {"ball not tagged", [](Json& o) { o[2].erase("tag"); }, "is not tagged \"Player\""},
      {"two rigid bodies", [](Json& o) { o[2]["components"].insert(o[2]["components"].begin(), Json{{"type", "Rigidbody"}}); },
       "has more than one Rigidbody"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    rt.reset();
    const std::string root = testsupport::ScratchDir("levelwarnings");
    fs::copy(std::string(TILTRUN_FIXTURES) + "/levelflow", root, fs::copy_options::recursive);
    Json scene = Json::parse(std::ifstream(root + "/scenes/Flow.json"));
    ASSERT_EQ(scene["objects"][1]["name"], "SceneMaster");
    ASSERT_EQ(scene["objects"][2]["name"], "Ball");
    c.change(scene["objects"]);
    std::ofstream(root + "/scenes/Flow.json") << scene.dump(1);
    Resources::SetRoot("");
    Resources::SetRoot(root);
    Database::Forget();
    GameManager::setCurrentLevelConfig(nullptr);
    rt = std::make_unique<Runtime>();
    Resources::InstallSceneResolver(*rt);
    rt->SetBuildList({"Menu", "Flow"});
    LogCapture log;
    Load();
    Frames(2);
    if (*c.warning) {
      EXPECT_TRUE(log.Contains(c.warning, LogLevel::Warning)) << c.warning;
    } else {
      for (const char* w : {"no checkpoints", "not tagged", "more than one Rigidbody"}) EXPECT_FALSE(log.Contains(w)) << w;
    }
  }
}

}  // namespace flowtest
