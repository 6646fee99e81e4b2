// The ghost on the shipped menu: the settings' Ghost row stores and shows the choice, and
// each map node offers its level's best run to watch, or says it is out of date.
#include <fstream>

#include "UiFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "game/core/Replay.h"
#include "game/player/Ghost.h"
#include "game/ui/ConfigUI.h"

using namespace uitest;

namespace {

// Checks the ghost setting and the map's replay offers on the Menu scene. The settings test
// presses the two row buttons and compares three views of one choice: Ghost's own answer, the
// stored integer and the row's Picked marks. The map test writes its replay files first and then
// loads the menu, so the nodes find them in place when they appear.
class GhostSetting : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    MakeMenuRoot();
  }
  void LoadMenu() {
    Load("Menu");
    Frames(1);
  }
  // Reads the object's own flag and ignores its parents, so a mark under a hidden parent still
  // counts as active.
  bool Active(const std::string& path) {
    GameObject* go = Find(path);
    return go && go->activeSelf();
  }
  void Press(const std::string& path) {
    GameObject* go = Find(path);
    ASSERT_NE(go, nullptr) << path;
    go->GetComponent<Button>()->Press();
    Frames(1);
  }
};

TEST_F(GhostSetting, TheGhostRowStoresAndShowsTheChoice) {
  LoadMenu();
  ConfigUI* ui = Find("MenuUI")->GetComponent<ConfigUI>();
  ui->Open();
  Frames(1);
  const std::string row = "MenuUI/Settings/Panel/Ghost/";
  EXPECT_TRUE(Ghost::enabledInSettings()) << "on by default";
  EXPECT_TRUE(Active(row + "GhostOn/Picked"));
  EXPECT_FALSE(Active(row + "GhostOff/Picked"));
  // GhostOff twice in a row shows that a button sets the choice and does not toggle it. The rows
  // end on off, so that the bad word and the reset below start from a value that differs from the
  // default.
  struct Case {
    const char* button;
    bool stored;
  } cases[] = {{"GhostOff", false}, {"GhostOff", false}, {"GhostOn", true}, {"GhostOff", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    Press(row + c.button);
    EXPECT_EQ(Ghost::enabledInSettings(), c.stored);
    // The fallback of -1 tells a choice that was never stored from a stored 0.
    EXPECT_EQ(PlayerPrefs::GetInt(Ghost::kPrefKey, -1), c.stored ? 1 : 0);
    EXPECT_EQ(Active(row + "GhostOn/Picked"), c.stored);
    EXPECT_EQ(Active(row + "GhostOff/Picked"), !c.stored);
  }
  // Capturing starts after the button presses, so the one entry expected below belongs to the bad
  // word.
  LogCapture log;
  ui->SetGhost("maybe");
  EXPECT_FALSE(Ghost::enabledInSettings()) << "a bad word changes nothing";
  EXPECT_EQ(log.entries.size(), 1u);
  ui->ClearConfigs();
  EXPECT_TRUE(Ghost::enabledInSettings()) << "Reset settings brings the default back";
}

TEST_F(GhostSetting, MapNodesOfferTheBestRunOrSayItIsOutOfDate) {
  auto save = [](const std::string& level, const std::string& hash) {
    Replay r;
    r.level = r.startLevel = level;
    // An empty hash stands for "up to date": the replay then carries the hash computed for its own
    // scene. Any other text is stored as given and will not match.
    r.contentHash = hash.empty() ? Replay::ContentHash(r.scene) : hash;
    r.input.assign(3, Replay::Step{});
    r.gates.push_back({level, 3, 100.f});
    std::string error;
    ASSERT_TRUE(r.Save(Replay::PathFor(level), error)) << error;
  };
  save("Map2", "");
  save("Map3", "0123456789abcdef");  // recorded on a level that has changed since
  std::ofstream(Replay::PathFor("Map4")) << "{\"format\": \"tiltrun-replay\"";  // damaged: no run
  LoadMenu();
  // Node n looks for the run saved for "Map" plus n. Node 1 has no file and node 4 has one that
  // cannot be read, and both stay silent: Stale is kept for a readable run whose hash differs.
  struct Case {
    int node;
    bool watch, stale;
  } cases[] = {{1, false, false}, {2, true, false}, {3, false, true}, {4, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.node);
    const std::string canvas = "Map/Level" + std::to_string(c.node) + "/Canvas/";
    EXPECT_EQ(Active(canvas + "Watch"), c.watch);
    EXPECT_EQ(Active(canvas + "Stale"), c.stale);
  }
}

}  // namespace
