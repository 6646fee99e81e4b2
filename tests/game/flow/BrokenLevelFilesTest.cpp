// The shipped level files, each broken one way in a copy: the executable refuses to
// start with exit 3 and the loader's own line naming the file and the field, instead of
// a "Database not found" and an empty map.
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sys/wait.h>
#include <utility>

#include <gtest/gtest.h>

#include "tests/support/ScratchDir.h"

namespace fs = std::filesystem;

namespace {

std::string Read(const std::string& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void Replace(const std::string& path, const std::string& from, const std::string& to) {
  std::string text = Read(path);
  const size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << path << " holds no " << from;
  text.replace(at, from.size(), to);
  std::ofstream(path) << text;
}

// The game on a copy of the assets in `dir`: its exit code (-1 when it did not exit) and
// everything it printed.
std::pair<int, std::string> RunOn(const std::string& dir, const std::string& args) {
  const std::string cmd = std::string(TILTRUN_BINARY) + " --headless " + args + " --prefs " + dir + "/prefs --assets " + dir + "/assets 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return {-1, "popen failed"};
  std::string out;
  for (int ch; (ch = fgetc(p)) != EOF;) out += static_cast<char>(ch);
  const int status = pclose(p);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

TEST(BrokenLevelFiles, RefuseToStartNamingTheFileAndField) {
  const struct {
    const char* what;
    const char* file;  // under resources/
    const char* from;
    const char* to;
    const char* line;  // expected in the one line of output
  } cases[] = {
      {"initialTime as text", "Level1.json", "\"initialTime\": 300.0", "\"initialTime\": \"160\"",
       "Level1.json: field \"NewLevelConfig.initialTime\": expected a number, got \"160\""},
      {"unknown key", "Level2.json", "\"firstLevel\"", "\"bogus\": 1, \"firstLevel\"", "Level2.json: field \"NewLevelConfig.bogus\": unknown field"},
      {"syntax error", "Level3.json", "{", "{oops", "Level3.json:1:2: broken JSON"},
      {"missing level", "Database.json", "\"Level4\"", "\"LevelFour\"", "no resource \"LevelFour\""},
      {"repeated level", "Database.json", "\"Level2\",", "\"Level2\", \"Level2\",", "\"Level2\" is listed twice"},
      {"negative initialTime", "Level1.json", "\"initialTime\": 300.0", "\"initialTime\": -5",
       "\"Level1\" has initialTime -5: a number of seconds, 0 or more"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string dir = testsupport::ScratchDir("levels");
    fs::copy(std::string(TILTRUN_SOURCE_DIR) + "/assets", dir + "/assets", fs::copy_options::recursive);
    Replace(dir + "/assets/resources/" + c.file, c.from, c.to);
    const auto [code, out] = RunOn(dir, "--frames 2");
    EXPECT_EQ(code, 3) << out;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    EXPECT_EQ(out.rfind("tiltrun: ", 0), 0u) << out;
    EXPECT_NE(out.find(c.line), std::string::npos) << out;
    fs::remove_all(dir);  // a copy of every asset
  }
}

// A level whose countdown resource is gone can never start: the run ends at once with
// exit 3 and the file it needs, instead of waiting for ever (or exiting 0 headless).
TEST(BrokenLevelFiles, ALevelWithoutItsCountdownEndsTheRunWithThree) {
  const std::string dir = testsupport::ScratchDir("nocountdown");
  fs::copy(std::string(TILTRUN_SOURCE_DIR) + "/assets", dir + "/assets", fs::copy_options::recursive);
  fs::remove(dir + "/assets/resources/Countdown.json");
  const auto [code, out] = RunOn(dir, "--level Level1 --frames 100000");
  EXPECT_EQ(code, 3) << out;
  EXPECT_NE(out.find("Asset Countdown não foi encontrado"), std::string::npos) << out;
  EXPECT_NE(out.find("tiltrun: " + dir + "/assets/resources/Countdown.json: missing: the game cannot go on without the resource \"Countdown\""),
            std::string::npos)
      << out;
  fs::remove_all(dir);
}

}  // namespace
