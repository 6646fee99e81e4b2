// The end of the chain: the last gate leads back to the shipped menu, which shows once a
// summary of each level's time and best time, closed by Continue (keys too); the best
// of each level is kept beside its record.
#include "UiFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/core/Checkpoint.h"
#include "game/core/NewLevelConfig.h"
#include "game/core/RunRecords.h"
#include "game/player/Ball.h"
#include "engine/ui/UiFormat.h"
#include "game/ui/MainMenu.h"
#include "game/ui/RunSummary.h"

using namespace uitest;

namespace {

class RunSummaryTest : public UiFixture {
 protected:
  // The flow tests' three-segment level, and the menu as the game ships it.
  void MakeChainRoot() {
    MakeRoot("levelflow/resources", {{"Menu", Repo() + "/assets/scenes/Menu.json"},
                                     {"Flow", std::string(TILTRUN_FIXTURES) + "/levelflow/scenes/Flow.json"}});
    rt->SetBuildList({"Menu", "Flow"});
  }
  void PlaceBall(const Vec3& p) {
    Ball* b = FindFirstObjectOfType<Ball>();
    b->transform()->setPosition(p);
    if (b->m_Rigidbody() && !b->m_Rigidbody()->isKinematic) {
      b->m_Rigidbody()->setVelocity(Vec3(0.f));
      b->m_Rigidbody()->setAngularVelocity(Vec3(0.f));
    }
  }
  // Plays the chain through its gates, spending `spend[i]` seconds in segment i.
  void PlayChain(const std::vector<double>& spend) {
    GameManager::setCurrentLevelConfig(nullptr);  // from the first segment, as a new game starts
    ASSERT_TRUE(rt->LoadNow("Flow"));
    Until([&] { return GameManager::Instance() && GameManager::Instance()->state() == GameState::Running; });
    for (int i = 1; i <= 3; ++i) {
      Seconds(spend[static_cast<size_t>(i - 1)]);
      PlaceBall({0, 1, 30.f * (i - 1) + 26});  // the gate
      Frames(3);
      if (i < 3) {
        PlaceBall({0, 1, 30.f * (i - 1) + 31.5f});  // past the door, into the next segment
        Frames(3);
      }
    }
    Until([&] { return SceneManager::GetActiveScene().name() == "Menu"; }, 5);
    ASSERT_EQ(SceneManager::GetActiveScene().name(), "Menu");
    Frames(3);
  }
  RunSummary* summary() { return FindFirstObjectOfType<RunSummary>(); }
  std::vector<std::string> Lines(const std::string& path) {
    std::vector<std::string> out;
    std::string s = Find(path)->GetComponent<Text>()->text, line;
    for (char ch : s) {
      if (ch == '\n') {
        out.push_back(line);
        line.clear();
      } else {
        line += ch;
      }
    }
    out.push_back(line);
    return out;
  }
};

TEST_F(RunSummaryTest, TheLastGateLeadsToASummaryShownOnceWithTimesAndBests) {
  MakeChainRoot();
  PlayChain({2.0, 3.0, 1.0});
  ASSERT_NE(summary(), nullptr);
  EXPECT_TRUE(summary()->shown());
  const auto levels = Lines("MenuUI/Summary/Panel/Levels");
  const auto times = Lines("MenuUI/Summary/Panel/Times");
  const auto bests = Lines("MenuUI/Summary/Panel/Bests");
  ASSERT_EQ(levels.size(), 4u);  // a heading and the three levels
  ASSERT_EQ(times.size(), 4u);
  ASSERT_EQ(bests.size(), 4u);
  EXPECT_EQ(levels[1], "1");
  EXPECT_EQ(levels[3], "3");
  for (int i = 1; i <= 3; ++i) {
    auto* level = Resources::LoadAsset<NewLevelConfig>("Flow" + std::to_string(i));
    level->Load();
    const float took = RunRecords::TimeTaken(*level);
    EXPECT_GT(took, 0.5f) << i;
    EXPECT_EQ(times[static_cast<size_t>(i)], RunSummary::ClockText(took)) << "from the stored record";
    EXPECT_EQ(bests[static_cast<size_t>(i)], times[static_cast<size_t>(i)]) << "a first run is its own best";
    ASSERT_TRUE(RunRecords::Best("Flow" + std::to_string(i)).has_value());
    EXPECT_FLOAT_EQ(*RunRecords::Best("Flow" + std::to_string(i)), took);
  }
  // The record keeps its own form.
  EXPECT_EQ(PlayerPrefs::GetString("Flow1").rfind("{\"timeLeft\": \"", 0), 0u);
  // Continue by Return: the focus starts on it.
  EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), Find("MenuUI/Summary/Panel/Continue"));
  InputState::Get().InjectKey(KeyCode::Return, true);
  Frames(1);
  InputState::Get().InjectKey(KeyCode::Return, false);
  Frames(1);
  EXPECT_FALSE(summary()->shown());
  EXPECT_FALSE(FindFirstObjectOfType<MainMenu>()->buzy) << "Return closed the summary and opened no level";
  // Once: the menu seen again shows no summary.
  ASSERT_TRUE(rt->LoadNow("Menu"));
  Frames(2);
  EXPECT_FALSE(summary()->shown());
}

TEST_F(RunSummaryTest, ASlowerRunKeepsTheBestAndAFasterOneReplacesIt) {
  MakeChainRoot();
  PlayChain({1.0, 1.0, 1.0});
  const float first = *RunRecords::Best("Flow2");
  PlayChain({1.0, 3.0, 1.0});
  EXPECT_FLOAT_EQ(*RunRecords::Best("Flow2"), first) << "slower: the best stays";
  const auto times = Lines("MenuUI/Summary/Panel/Times");
  const auto bests = Lines("MenuUI/Summary/Panel/Bests");
  EXPECT_NE(times[2], bests[2]) << "this run's time beside the better one";
  PlayChain({1.0, 0.5, 1.0});
  EXPECT_LT(*RunRecords::Best("Flow2"), first) << "faster: the best follows";
}

TEST_F(RunSummaryTest, OfferBestKeepsTheLowestAndIgnoresDamage) {
  MakeChainRoot();
  struct Case {
    const char* stored;  // null: none
    float offered;
    float expected;
  } cases[] = {{nullptr, 20.f, 20.f}, {"20", 25.f, 20.f}, {"20", 15.f, 15.f}, {"20", -3.f, -3.f}, {"bad", 30.f, 30.f}};
  for (auto& c : cases) {
    PlayerPrefs::DeleteKey("best:L");
    if (c.stored && std::string(c.stored) == "bad")
      PlayerPrefs::SetString("best:L", "bad");
    else if (c.stored)
      PlayerPrefs::SetFloat("best:L", std::stof(c.stored));
    RunRecords::OfferBest("L", c.offered);
    ASSERT_TRUE(RunRecords::Best("L").has_value());
    EXPECT_FLOAT_EQ(*RunRecords::Best("L"), c.expected) << (c.stored ? c.stored : "none") << " / " << c.offered;
  }
}

}  // namespace

// A golden ball can give a level back more than it took: the summary says "+", never a
// negative time.
TEST(RunSummaryText, TimeSpentOrGainedReadsAsSuch) {
  const struct {
    float taken;
    const char* shown;
  } cases[] = {{18.04f, "18.0 s"}, {0.f, "0.0 s"}, {-0.01f, "0.0 s"}, {-13.94f, "+13.9 s"}, {-30.f, "+30.0 s"}};
  for (const auto& c : cases) EXPECT_EQ(game::RunSummary::ClockText(c.taken), c.shown) << c.taken;
}
