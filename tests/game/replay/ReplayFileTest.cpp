// The replay file: a hand-written golden file reads as written and writes back the same;
// every damaged or foreign file is refused with one line naming the file and the field.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/Resources.h"
#include "game/core/Database.h"
#include "game/core/Replay.h"
#include "tests/support/ScratchDir.h"

namespace {

using namespace game;
using engine::Value;

const std::string kGolden = std::string(TILTRUN_FIXTURES) + "/replay/golden.json";

// Reads the bytes unconverted. A file that can't be opened gives an empty string, not an error, so
// a caller that needs the content has to check for that.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Compares the stored bytes, with no tolerance. Unlike ==, it tells 0 from -0, which the replay
// file has to keep apart.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(ReplayFile, GoldenFileReadsAsWrittenAndWritesBackTheSame) {
  Replay r;
  std::string error;
  ASSERT_TRUE(Replay::Load(kGolden, r, error)) << error;
  EXPECT_EQ(r.level, "Level2");
  EXPECT_EQ(r.startLevel, "Level1");
  EXPECT_EQ(r.contentHash, "00112233aabbccdd");
  EXPECT_EQ(r.seed, 12345u);
  EXPECT_EQ(r.startClock, 160.f);
  ASSERT_EQ(r.input.size(), 7u);  // the runs opened up, step by step
  EXPECT_EQ(r.input[2].z, 1.f);
  EXPECT_EQ(r.input[3].jumps, 2);
  EXPECT_TRUE(SameBits(r.input[3].x, -0.6f));
  EXPECT_TRUE(std::signbit(r.input[4].x)) << "\"-0\" keeps its sign";
  EXPECT_TRUE(SameBits(r.input[6].x, 0.3f));
  ASSERT_EQ(r.gates.size(), 2u);
  EXPECT_TRUE(SameBits(r.gates[0].clock, 143.31601f));
  // The last gate stands at step 7, the same as the number of input steps: the recorded run ends
  // at its gate.
  EXPECT_EQ(r.gates[1].step, 7);
  EXPECT_EQ(r.ghostFrom, 4);
  ASSERT_EQ(r.ghost.size(), 2u);
  EXPECT_EQ(r.ghost[1], engine::Vec3(0.25f, 1.5f, 6.f));
  // Written again, it is the golden document (runs joined again, floats exact).
  EXPECT_EQ(r.ToJson(), Value::parse(ReadText(kGolden)));
}

TEST(ReplayFile, SavedFileLoadsBackToTheBit) {
  engine::PlayerPrefs::SetDirectory(testsupport::ScratchDir("replayfile"));
  Replay r;
  std::string error;
  ASSERT_TRUE(Replay::Load(kGolden, r, error)) << error;
  // The next float above 0.3f: about 0.30000004 against 0.30000001. Written with six digits both
  // would become 0.3, and the bit comparison below would fail.
  r.input[5].x = std::nextafter(0.3f, 1.f);  // a float with no short decimal
  r.gates.back().clock = 1.f / 3.f;
  const std::string path = Replay::PathFor(r.level);
  ASSERT_TRUE(r.Save(path, error)) << error;
  // A successful save leaves no temporary file beside the replay.
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
  Replay back;
  ASSERT_TRUE(Replay::Load(path, back, error)) << error;
  EXPECT_TRUE(SameBits(back.input[5].x, r.input[5].x));
  EXPECT_TRUE(SameBits(back.gates.back().clock, 1.f / 3.f));
  // Covers the fields not compared one by one above.
  EXPECT_EQ(back.ToJson(), r.ToJson());
  // Both dots, the slash and the space each become an underscore, so "../x y" gives "___x_y".
  EXPECT_EQ(Replay::PathFor("../x y"), Replay::Directory() + "/___x_y.json") << "a level name never leaves the folder";
}

TEST(ReplayFile, RetriesMakeAVersionTwoFileThatLoadsBackToTheBit) {
  engine::PlayerPrefs::SetDirectory(testsupport::ScratchDir("replayfile"));
  Replay r;
  std::string error;
  ASSERT_TRUE(Replay::Load(kGolden, r, error)) << error;
  EXPECT_TRUE(r.retries.empty()) << "a version 1 file has none";
  // The steps must rise and stay before the last gate at step 7, or loading refuses the file; 2
  // and 5 fit. The clock of 1/3 has no exact short decimal, so it tests the precision of this list
  // too.
  r.retries = {{2, 155.5f}, {5, 1.f / 3.f}};
  const Value doc = r.ToJson();
  // The version is not set by hand: ToJson picks 2 because the run has retries. Clearing the list
  // below brings it back to 1.
  EXPECT_EQ(doc["version"], 2);
  ASSERT_TRUE(r.Save(Replay::PathFor(r.level), error)) << error;
  Replay back;
  ASSERT_TRUE(Replay::Load(Replay::PathFor(r.level), back, error)) << error;
  ASSERT_EQ(back.retries.size(), 2u);
  EXPECT_EQ(back.retries[1].step, 5);
  EXPECT_TRUE(SameBits(back.retries[1].clock, 1.f / 3.f));
  EXPECT_EQ(back.ToJson(), doc);
  back.retries.clear();
  EXPECT_EQ(back.ToJson()["version"], 1) << "without retries it stays readable by the builds before";
  // The field has to be absent, not an empty list.
  EXPECT_FALSE(back.ToJson().contains("retries"));
}

TEST(ReplayFile, DamagedOrForeignFilesAreRefusedNamingTheField) {
  const Value golden = Value::parse(ReadText(kGolden));
  struct Case {
    const char* name;
    std::string text;  // the file as it is on the disk
    std::string expected;
  };
  // Gives the text of a golden document with one change made to a fresh copy, so the cases can't
  // affect each other and the refusal comes from that change alone.
  auto with = [&](const std::function<void(Value&)>& change) {
    Value v = golden;
    change(v);
    return v.dump();
  };
  // The expected text is a part of the message, so it can stop before details such as the byte
  // position. For the step counts, the golden runs hold 7 steps: a limit of 6 is passed inside
  // input[3], which is named, while a claim of 9 shows as too high after the whole list is added
  // up, so the error names "input" itself.
  const Case cases[] = {
      {"cut short", ReadText(kGolden).substr(0, 120), "not a replay file (broken JSON at byte"},
      {"empty", "", "not a replay file (broken JSON"},
      {"preferences", R"({"musicVol": {"type": "float", "value": 0.5}})", "not a replay file (no \"format\""},
      {"a list", "[1, 2]", "not a replay file"},
      {"newer version", with([](Value& v) { v["version"] = 3; }), "field \"version\": version 3 is not one this game reads (1 to 2)"},
      {"no level", with([](Value& v) { v.erase("level"); }), "field \"level\": missing"},
      {"seed text", with([](Value& v) { v["seed"] = "abc"; }), "field \"seed\": not a count"},
      {"bad step", with([](Value& v) { v["fixedStep"] = 0; }), "field \"fixedStep\": not a step length"},
      {"run not 4", with([](Value& v) { v["input"][1] = Value::array({1, 0}); }), "field \"input[1]\": not [count, x, z, jumps]"},
      {"move too long", with([](Value& v) { v["input"][0][1] = 3; }), "field \"input[0]\": the move is longer than 1"},
      {"zero count", with([](Value& v) { v["input"][2][0] = 0; }), "field \"input[2]\": count is not a whole number"},
      {"steps short", with([](Value& v) { v["steps"] = 6; }), "field \"input[3]\": more steps than \"steps\" says"},
      {"steps long", with([](Value& v) { v["steps"] = 9; }), "field \"input\": holds 7 steps, not 9"},
      {"no gates", with([](Value& v) { v["gates"] = Value::array(); }), "field \"gates\": not a list of gates"},
      {"gate clock", with([](Value& v) { v["gates"][0]["clock"] = "soon"; }), "field \"gates[0].clock\": not a number"},
      {"gates out of order", with([](Value& v) { v["gates"][0]["step"] = 8; }), "field \"gates[0].step\": not in the run's steps"},
      {"last gate other level", with([](Value& v) { v["gates"][1]["level"] = "Level3"; }), "the last gate is not the gate of Level2"},
      {"ghost point", with([](Value& v) { v["ghost"]["points"][1] = Value::array({1, 2}); }), "field \"ghost.points[1]\": not [x, y, z]"},
      {"version 2 without retries", with([](Value& v) { v["version"] = 2; }), "field \"retries\": missing"},
      {"retries not a list", with([](Value& v) {
         // Version 2 is what makes the retries field required, so these cases raise the version
         // along with adding the field.
         v["version"] = 2;
         v["retries"] = 5;
       }), "field \"retries\": not a list of retries"},
      {"retry clock", with([](Value& v) {
         v["version"] = 2;
         v["retries"] = Value::array({Value{{"step", 2}, {"clock", "late"}}});
       }), "field \"retries[0].clock\": not a number"},
      {"retries out of order", with([](Value& v) {
         v["version"] = 2;
         // Two retries at step 5: equal steps count as out of order, so each must be greater than
         // the one before.
         v["retries"] = Value::array({Value{{"step", 5}, {"clock", 1}}, Value{{"step", 5}, {"clock", 1}}});
       }), "field \"retries[1].step\": not in the run's steps, in order"},
      {"retry at the last gate", with([](Value& v) {
         v["version"] = 2;
         // Step 7 is the last gate's own step. A retry has to come before it, so 6 would be the
         // highest step allowed.
         v["retries"] = Value::array({Value{{"step", 7}, {"clock", 1}}});
       }), "field \"retries[0].step\": not in the run's steps"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Replay r;
    // A marker value, to show that a failed parse writes nothing into the caller's replay.
    r.level = "untouched";
    std::string error;
    // Parse works on the text it is given; "best.json" serves as the name put at the front of the
    // error.
    EXPECT_FALSE(Replay::Parse(c.text, "best.json", r, error));
    // Searching backwards from position 0 can match at the very start alone, so this tests that
    // the message begins with the file name.
    EXPECT_EQ(error.rfind("best.json: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
    EXPECT_EQ(r.level, "untouched") << "a refused file leaves the replay as it was";
  }
}

}  // namespace

namespace {

TEST(ReplayContent, TheHashFollowsWhatTheLevelIsMadeOf) {
  namespace fs = std::filesystem;
  // The test rewrites asset files, so it works on a copy and leaves the source tree as it is.
  const std::string assets = testsupport::ScratchDir("replayhash") + "/assets";
  fs::copy(std::string(TILTRUN_SOURCE_DIR) + "/assets", assets, fs::copy_options::recursive);
  engine::Resources::SetRoot(assets);
  // Forget follows the change of root, here and at the end, so that a level list held from one
  // asset folder is not used with another.
  game::Database::Forget();
  engine::Runtime rt;  // the level list comes through the run's resources
  const std::string original = game::Replay::ContentHash("f1");
  struct Case {
    const char* file;
    // Whether a change to this file must change the hash of f1.
    bool counts;
  } cases[] = {{"scenes/f1.json", true},
               {"templates/SpinningObstacle.json", true},  // placed by the level
               {"templates/LauncherShell.json", true},     // placed by a template the level places
               {"resources/Level3.json", true},
               {"resources/Database.json", true},
               {"templates/MenuNode.json", false},  // the map's, not the level's
               {"scenes/Menu.json", false},
               {"resources/Countdown.json", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string path = assets + "/" + c.file;
    const std::string before = ReadText(path);
    // A wrong path would read as empty, and the write below would then create a new file instead
    // of changing one.
    ASSERT_FALSE(before.empty());
    // The extra space leaves the JSON's meaning alone, so a changed hash shows that the text
    // itself counts. The unnamed stream closes at the end of the statement, which puts the byte on
    // the disk before the hash is taken.
    std::ofstream(path, std::ios::binary) << before << " ";  // one more byte
    EXPECT_EQ(game::Replay::ContentHash("f1") != original, c.counts);
    std::ofstream(path, std::ios::binary) << before;
    // With the old bytes back the hash must return too, although the file was written twice. This
    // also gives the next case a clean start.
    EXPECT_EQ(game::Replay::ContentHash("f1"), original);
  }
  // The root and the database outlive this test, so both are reset for the tests that run after it
  // in the same program.
  engine::Resources::SetRoot("");
  game::Database::Forget();
}

}  // namespace
