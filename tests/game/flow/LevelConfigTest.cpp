#include "FlowFixture.h"

using namespace flowtest;

// The chain of starting times and the stored records, on the fixture's three levels
// (Flow1 a first level of 60 s, then Flow2 and Flow3).
TEST_F(FlowFixture, FinishedFirstLevelStoresItsResultAndFeedsTheNext) {
  NewLevelConfig* l1 = config(1);
  l1->Save(42.5f, true);
  EXPECT_EQ(PlayerPrefs::GetString("Flow1"), "{\"timeLeft\": \"-17.5\", \"finalized\": \"True\"}");
  EXPECT_FLOAT_EQ(l1->totalTimeLeft(), 42.5f);
  EXPECT_FLOAT_EQ(config(2)->bonusTime(), 42.5f);
  // Never finished: the level after inherits the same starting time.
  EXPECT_FLOAT_EQ(config(2)->timeLeft(), 0.f);
  EXPECT_FLOAT_EQ(config(3)->bonusTime(), 42.5f);
}

TEST_F(FlowFixture, ResultNeverBelowMinusTheStartingTime) {
  config(1)->Save(20.f, true);  // Flow2 now starts with 20
  std::vector<std::string> published;
  config(2)->SubscribeAll([&](const std::string& m, const Value& v) { published.push_back(m + "=" + v.dump()); });
  config(2)->Save(-5.f, true);
  EXPECT_FLOAT_EQ(config(2)->timeLeft(), -20.f);
  EXPECT_EQ(PlayerPrefs::GetString("Flow2"), "{\"timeLeft\": \"-20\", \"finalized\": \"True\"}");
  EXPECT_NE(std::find(published.begin(), published.end(), "timeLeft=-25.0"), published.end());
  EXPECT_NE(std::find(published.begin(), published.end(), "totalTimeLeft=0.0"), published.end());
  published.clear();
  config(2)->setTimeLeft(-20.f);  // equal: nothing written, nothing published
  EXPECT_TRUE(published.empty());
}

TEST_F(FlowFixture, RecordsSurviveAndReloadThroughTheStore) {
  PlayerPrefs::SetString("Flow1", "{\"timeLeft\": \"-10\", \"finalized\": \"true\"}");
  PlayerPrefs::SetString("Flow2", "{\"timeLeft\": \"abc\", \"finalized\": \"\"}");
  config(3)->Load();  // loads every level before it
  EXPECT_FLOAT_EQ(config(1)->totalTimeLeft(), 50.f);
  EXPECT_TRUE(config(1)->finalized());
  EXPECT_FLOAT_EQ(config(2)->timeLeft(), 0.f);
  EXPECT_FALSE(config(2)->finalized());
  EXPECT_FLOAT_EQ(config(3)->bonusTime(), 50.f);
}

TEST_F(FlowFixture, ResetClearsEveryRecordAndAFirstLevelRestartsTheChain) {
  config(1)->Save(30.f, true);
  for (int i = 1; i <= 3; ++i) config(i)->Reset();
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(PlayerPrefs::GetString("Flow" + std::to_string(i)), "{\"timeLeft\": \"0\", \"finalized\": \"False\"}");
    EXPECT_FLOAT_EQ(config(i)->bonusTime(), 60.f);
  }
  config(2)->firstLevel = true;
  config(2)->initialTime = 90.f;
  config(1)->Save(10.f, true);
  EXPECT_FLOAT_EQ(config(2)->bonusTime(), 90.f);
  EXPECT_FLOAT_EQ(config(3)->bonusTime(), 90.f);
}

TEST_F(FlowFixture, CloneNameUsesTheRecordOfTheOriginal) {
  NewLevelConfig* l1 = config(1);
  const std::string name = l1->name;
  l1->name = name + "(Clone)";
  EXPECT_EQ(l1->levelName(), "Flow1");
  l1->Save(50.f, true);
  EXPECT_TRUE(PlayerPrefs::HasKey("Flow1"));
  EXPECT_FALSE(PlayerPrefs::HasKey("Flow1(Clone)"));
  l1->name = name;
}

TEST_F(FlowFixture, MissingDatabaseIsANullReferenceError) {
  Resources::SetRoot("/nonexistent");
  Database::Forget();
  try {
    Database::instance();
    FAIL() << "expected an error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Não foi possivel encontrar o asset 'Database' na pasta Resources");
  }
}

// Records the game never writes: a non-string member reads as its text when it is a
// number or a truth value, and as absent when it nests (a dump of 100,000 levels would
// overflow the stack on every start).
TEST_F(FlowFixture, StoredRecordsOfAnyShapeLoadWithoutHarm) {
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  const struct {
    const char* what;
    std::string record;
    float timeLeft;
    bool finalized;
  } cases[] = {
      {"deeply nested member", "{\"timeLeft\": " + deep + ", \"finalized\": " + deep + "}", 0.f, false},
      {"deeply nested object", "{\"timeLeft\": \"-3\", \"finalized\": {\"a\": " + deep + "}}", -3.f, false},
      {"numbers and truth values", "{\"timeLeft\": -4.5, \"finalized\": true}", -4.5f, true},
      {"not an object", deep, 0.f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    config(1)->Reset();
    PlayerPrefs::SetString("Flow1", c.record);
    config(1)->Load();
    EXPECT_FLOAT_EQ(config(1)->timeLeft(), c.timeLeft);
    EXPECT_EQ(config(1)->finalized(), c.finalized);
  }
}
