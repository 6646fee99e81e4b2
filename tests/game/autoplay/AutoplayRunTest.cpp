// The autopilot plays the real game end to end through the built executable: from the
// map into f1, through every segment, back to the map; progress is stored; --level
// starts at a later segment; a broken route fails naming its segment.
#include <gtest/gtest.h>
#include <unistd.h>
#include <sys/wait.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
const std::string kAssets = std::string(TILTRUN_SOURCE_DIR) + "/assets";

struct Outcome {
  int code = -1;
  std::string out;  // stdout
  std::string err;  // stderr
  double wallSeconds = 0;
};

Outcome Tiltrun(const std::string& args, const std::string& assets = kAssets) {
  // One file per process: ctest runs these tests in parallel.
  const std::string errFile = ::testing::TempDir() + "/autoplay-stderr-" + std::to_string(::getpid()) + ".txt";
  // --frames: a run that never ends fails instead of hanging (40000 frames = 800 game seconds).
  const std::string cmd = std::string(TILTRUN_BINARY) + " --frames 40000 --assets " + assets + " " + args + " 2>" + errFile;
  Outcome r;
  const auto t0 = std::chrono::steady_clock::now();
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
  const int status = pclose(p);
  r.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream e(errFile);
  r.err.assign(std::istreambuf_iterator<char>(e), {});
  fs::remove(errFile);
  return r;
}

std::string TempDir(const std::string& name) {
  const std::string dir = ::testing::TempDir() + "/autoplay-" + name + "-" + std::to_string(::getpid());
  fs::remove_all(dir);
  return dir;
}

std::vector<nlohmann::json> JsonLines(const std::string& text) {
  std::vector<nlohmann::json> out;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line))
    if (!line.empty() && line.front() == '{') out.push_back(nlohmann::json::parse(line));
  return out;
}

std::vector<std::string> DatabaseLevels(const std::string& assets = kAssets) {
  std::ifstream in(assets + "/resources/Database.json");
  auto j = nlohmann::json::parse(in);
  return j["fields"]["LevelConfigs"].get<std::vector<std::string>>();
}

TEST(Autoplay, PlaysFromTheMapThroughEverySegmentAndStoresTheProgress) {
  const std::string prefs = TempDir("full");
  const Outcome r = Tiltrun("--headless --autoplay --prefs " + prefs);
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.err.find("opening the first level from the map"), std::string::npos) << r.err;
  const auto lines = JsonLines(r.out);
  const auto levels = DatabaseLevels();
  ASSERT_GE(levels.size(), 8u);
  ASSERT_EQ(lines.size(), levels.size()) << r.out;
  std::ifstream first(kAssets + "/resources/" + levels[0] + ".json");
  const float initial = nlohmann::json::parse(first)["fields"]["initialTime"].get<float>();
  float previousClock = initial;
  for (size_t i = 0; i < levels.size(); ++i) {
    SCOPED_TRACE(levels[i]);
    EXPECT_EQ(lines[i]["level"], levels[i]);
    EXPECT_EQ(lines[i]["finalized"], true);
    // Every frame of play the ball stays inside the level camera's view.
    EXPECT_EQ(lines[i]["ballOffScreen"], 0);
    const float clock = lines[i]["clock"].get<float>();
    EXPECT_GT(clock, 0.f);
    // The saved result is the clock at the gate relative to the level's start, which is
    // the clock the level before it left.
    EXPECT_NEAR(lines[i]["timeLeft"].get<float>(), clock - previousClock, 0.01f);
    previousClock = clock;
  }
  std::printf("[ autoplay ] %zu segments, %.1f s of game time left, %.2f s wall time\n", lines.size(),
              lines.back()["clock"].get<float>(), r.wallSeconds);

  const Outcome stored = Tiltrun("--print-prefs --prefs " + prefs);
  ASSERT_EQ(stored.code, 0) << stored.err;
  std::map<std::string, std::string> records;
  for (auto& l : JsonLines(stored.out))  // level records; the first launch also stored the volumes
    if (l["value"].is_string()) records[l["key"]] = l["value"].get<std::string>();
  for (const std::string& level : levels) {
    ASSERT_TRUE(records.count(level)) << level;
    EXPECT_EQ(nlohmann::json::parse(records[level])["finalized"], "True") << level;
  }
}

TEST(Autoplay, LevelOptionStartsTheLevelSceneAtThatSegment) {
  const auto levels = DatabaseLevels();
  const std::string start = levels[levels.size() - 2];
  const Outcome r = Tiltrun("--headless --autoplay --level " + start + " --prefs " + TempDir("level"));
  ASSERT_EQ(r.code, 0) << r.err;
  const auto lines = JsonLines(r.out);
  ASSERT_EQ(lines.size(), 2u) << r.out;
  EXPECT_EQ(lines[0]["level"], start);
  EXPECT_EQ(lines[1]["level"], levels.back());
}

TEST(Autoplay, BadOptionsAreRefusedWithOneLine) {
  struct Case {
    std::string args, says;
  } cases[] = {{"--level Nowhere", "option --level: no level named 'Nowhere' in the Database (levels: Level1"},
               {"--autoplay --autoplay-log -2", "option --autoplay-log: '-2' is not a positive number of seconds"}};
  for (auto& c : cases) {
    const Outcome r = Tiltrun("--headless " + c.args + " --prefs " + TempDir("bad"));
    EXPECT_EQ(r.code, 3) << c.args;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
}

TEST(Autoplay, ARouteIntoAPitFailsNamingItsSegment) {
  // A copy of the game whose third segment's first route point lies over a kill pit.
  const std::string assets = TempDir("broken-assets");
  fs::copy(kAssets, assets, fs::copy_options::recursive);
  const std::string scene = assets + "/scenes/f1.json";
  nlohmann::json j = nlohmann::json::parse(std::ifstream(scene));
  bool moved = false;
  for (auto& o : j["objects"])
    if (o.value("name", "") == "Segment3")
      for (auto& c : o["children"])
        if (c.value("name", "") == "Checkpoint3")
          for (auto& p : c["children"])
            if (p.value("name", "") == "P00") {
              p["transform"]["position"] = {-2, 0.5, 12};  // over the first pit
              moved = true;
            }
  ASSERT_TRUE(moved);
  std::ofstream(scene) << j.dump();
  const Outcome r = Tiltrun("--headless --autoplay --level Level3 --prefs " + TempDir("broken"), assets);
  EXPECT_EQ(r.code, 5);
  EXPECT_NE(r.err.find("autopilot failed in segment Level3: the ball was killed"), std::string::npos) << r.err;
  fs::remove_all(assets);
}

}  // namespace
