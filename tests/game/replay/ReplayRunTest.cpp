// Replays through the built executable: the autopilot's recorded runs play back to the
// same clock at every frame rate; a damaged or foreign file, a changed level and a run
// that no longer fits end with one clear line and their exit codes, leaving the player's
// preferences and best runs as they were.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
const std::string kAssets = std::string(TILTRUN_SOURCE_DIR) + "/assets";

// The shipped chain of levels, in play order.
std::vector<std::string> Levels() {
  std::ifstream in(kAssets + "/resources/Database.json");
  return json::parse(in)["fields"]["LevelConfigs"].get<std::vector<std::string>>();
}

struct Outcome {
  int code = -1;
  std::string out, err;
};

Outcome Tiltrun(const std::string& args, const std::string& scratch, const std::string& assets = kAssets) {
  const std::string errFile = scratch + "/stderr.txt";
  // --frames: a run that never ends fails instead of hanging.
  const std::string frames = args.find("--frames") == std::string::npos ? " --frames 200000" : "";
  const std::string cmd = std::string(TILTRUN_BINARY) + " --headless" + frames + " --assets " + assets + " " + args + " 2>" + errFile;
  Outcome r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
  const int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream e(errFile);
  r.err.assign(std::istreambuf_iterator<char>(e), {});
  return r;
}

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) out.push_back(line);
  return out;
}

// Every file of a folder with its bytes: what a run must leave as it was.
std::map<std::string, std::string> Snapshot(const std::string& dir) {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file() && e.path().filename() != "stderr.txt") out[e.path().string()] = Read(e.path().string());
  return out;
}

// One autopilot run through every level, shared by the tests of this file.
class ReplayRun : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_dir = testsupport::ScratchDir("replayrun");
    s_prefs = s_dir + "/prefs";
    const Outcome r = Tiltrun("--autoplay --prefs " + s_prefs, s_dir);
    s_autopilot = r.code == 0 ? Lines(r.out) : std::vector<std::string>{};
    if (r.code != 0) std::fprintf(stderr, "autopilot failed: %s\n", r.err.c_str());
  }
  void SetUp() override { ASSERT_EQ(s_autopilot.size(), Levels().size()) << "the autopilot run"; }
  static std::string Best(const std::string& level) { return s_prefs + "/replays/" + level + ".json"; }
  static inline std::string s_dir, s_prefs;
  static inline std::vector<std::string> s_autopilot;
};

TEST_F(ReplayRun, AutopilotRunPlaysBackToTheSameClockAtEveryFrameRate) {
  const auto before = Snapshot(s_prefs);
  // The last level's best run holds the whole run from the first level on.
  const Outcome whole = Tiltrun("--prefs " + s_prefs + " --replay " + Best(Levels().back()), s_dir);
  ASSERT_EQ(whole.code, 0) << whole.err;
  EXPECT_EQ(Lines(whole.out), s_autopilot) << "the autopilot's own lines, gate by gate";
  // Played in frames of other lengths, the simulation takes the same steps.
  const std::vector<std::string> three(s_autopilot.begin(), s_autopilot.begin() + 3);
  for (const char* frame : {"0.0333333", "0.0166667", "0.00694444"}) {
    SCOPED_TRACE(frame);
    const Outcome r = Tiltrun("--prefs " + s_prefs + " --fixed-frame-time " + frame + " --replay " + Best("Level3"), s_dir);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(Lines(r.out), three);
  }
  EXPECT_EQ(Snapshot(s_prefs), before) << "playing back stores no progress and records no run";
}

TEST_F(ReplayRun, DamagedOrForeignFilesEndWithOneLineAndExitThree) {
  const auto before = Snapshot(s_prefs);
  const std::string good = Read(Best("Level2"));
  struct Case {
    const char* name;
    std::string text;  // empty name: no file at all
    std::string says;
  } cases[] = {
      {"cut short", good.substr(0, good.size() / 2), "not a replay file (broken JSON"},
      {"preferences", Read(s_prefs + "/preferences.json"), "not a replay file (no \"format\""},
      {"step list broken", [&] {
         json j = json::parse(good);
         j["input"][0] = "x";
         return j.dump();
       }(), "field \"input[0]\": not [count, x, z, jumps]"},
      {"missing", "", "cannot be read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = s_dir + "/bad.json";
    fs::remove(file);
    if (!c.text.empty()) Write(file, c.text);
    const Outcome r = Tiltrun("--prefs " + s_prefs + " --replay " + file, s_dir);
    EXPECT_EQ(r.code, 3);
    const auto err = Lines(r.err);
    ASSERT_EQ(err.size(), 1u) << r.err;
    EXPECT_EQ(err[0].rfind("tiltrun: option --replay: " + file + ": ", 0), 0u) << err[0];
    EXPECT_NE(err[0].find(c.says), std::string::npos) << err[0];
    EXPECT_TRUE(r.out.empty()) << r.out;
  }
  EXPECT_EQ(Snapshot(s_prefs), before) << "nothing else lost";
}

TEST_F(ReplayRun, AChangedLevelOrARunThatNoLongerFitsExitsSix) {
  // A copy of the game whose level has one more (harmless) comment: other content.
  const std::string assets = s_dir + "/changed-assets";
  fs::remove_all(assets);
  fs::copy(kAssets, assets, fs::copy_options::recursive);
  json scene = json::parse(Read(assets + "/scenes/f1.json"));
  scene["// e19"] = "changed";
  Write(assets + "/scenes/f1.json", scene.dump(1));
  const Outcome changed = Tiltrun("--prefs " + s_prefs + " --replay " + Best("Level1"), s_dir, assets);
  EXPECT_EQ(changed.code, 6) << changed.err;
  EXPECT_NE(changed.err.find("is out of date: the level has changed since it was recorded"), std::string::npos) << changed.err;
  EXPECT_TRUE(changed.out.empty()) << "an out-of-date run is not played into walls";

  struct Case {
    const char* name;
    std::function<void(json&)> edit;
    std::string says;
  } cases[] = {
      {"a later gate clock", [](json& j) { j["gates"][0]["clock"] = j["gates"][0]["clock"].get<double>() + 0.5; },
       "diverged: the gate of Level1 came at step"},
      {"input cut off before the gate", [](json& j) {
         // No input after the first fifth of the steps: the ball stops short of the gate.
         const long long keep = j["steps"].get<long long>() / 5;
         json runs = json::array();
         long long n = 0;
         for (auto& r : j["input"]) {
           if (n >= keep) break;
           const long long c = std::min<long long>(r[0].get<long long>(), keep - n);
           runs.push_back(json::array({c, r[1], r[2], r[3]}));
           n += c;
         }
         runs.push_back(json::array({j["steps"].get<long long>() - n, 0, 0, 0}));
         j["input"] = runs;
       }, "diverged: the gate of Level1 was not reached by step"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    json j = json::parse(Read(Best("Level1")));
    c.edit(j);
    const std::string file = s_dir + "/edited.json";
    Write(file, j.dump());
    const Outcome r = Tiltrun("--prefs " + s_prefs + " --replay " + file, s_dir);
    EXPECT_EQ(r.code, 6) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
}

TEST_F(ReplayRun, WatchingABestRunFromTheMapLeavesProgressAndBestRunsAsTheyWere) {
  // A player whose progress was erased after the runs were kept: the watched run's gate
  // would store a result if the replay counted.
  const std::string prefs = s_dir + "/watch-prefs";
  fs::remove_all(prefs);
  fs::copy(s_prefs, prefs, fs::copy_options::recursive);
  const Outcome erase = Tiltrun("--frames 10 --call 3:MenuUI:ConfigUI.ClearLevelConfigs --prefs " + prefs, s_dir);
  ASSERT_EQ(erase.code, 0) << erase.err;
  const auto before = Snapshot(prefs);
  ASSERT_NE(before.at(prefs + "/preferences.json"), Read(s_prefs + "/preferences.json"));
  const Outcome watch =
      Tiltrun("--fixed-frame-time 0.02 --frames 1500 --call 30:Map/Level1:ScenarioNode.WatchBestRun --prefs " + prefs, s_dir);
  ASSERT_EQ(watch.code, 0) << watch.err;
  EXPECT_NE(watch.err.find("played back to its last gate"), std::string::npos) << watch.err;
  EXPECT_EQ(Snapshot(prefs), before);
}

TEST(SlowFrames, TheAutopilotFinishesAtFrameTimesAboveTheStep) {
  // Before every physics step took the latest input, 0.025 s frames left the ball weak.
  for (const char* frame : {"0.025", "0.05"}) {
    SCOPED_TRACE(frame);
    const std::string dir = testsupport::ScratchDir("slowframes");
    const Outcome r = Tiltrun("--autoplay --fixed-frame-time " + std::string(frame) + " --prefs " + dir + "/prefs", dir);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(Lines(r.out).size(), Levels().size()) << r.out;
  }
}

}  // namespace
