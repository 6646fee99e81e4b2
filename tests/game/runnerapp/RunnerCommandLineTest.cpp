// The runner through the built executable: its scenes start headless, --autoplay plays
// a run of "free" to its end and reports it, and the result is stored.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;

// Runs the built program as a child process and judges it by its exit code, its output and what it
// leaves in a scratch preferences folder. Tiltrun builds the shell command, waits for the program
// to end and gathers all three results in an Outcome. The scene tests ask only for a start without
// errors; the autoplay test stores a total first, plays a run, and starts the program a second
// time on the same folder to see the new total.
struct Outcome {
  int code = -1;
  std::string out, err;
};

Outcome Tiltrun(const std::string& args) {
  // popen hands over only the standard output, so errors go through a file; the process id keeps
  // test processes running side by side from sharing it.
  const std::string errFile = ::testing::TempDir() + "/runner-stderr-" + std::to_string(::getpid()) + ".txt";
  const std::string cmd = std::string(TILTRUN_BINARY) + " --headless --assets " + TILTRUN_SOURCE_DIR + "/assets " + args +
                          " 2>" + errFile;
  Outcome r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
  const int status = pclose(p);
  // A program ended by a signal has no exit code and counts as -1, as does a failed popen, so
  // neither can pass for 0.
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream e(errFile);
  r.err.assign(std::istreambuf_iterator<char>(e), {});
  fs::remove(errFile);
  return r;
}

class RunnerCommandLine : public ::testing::TestWithParam<const char*> {};

TEST_P(RunnerCommandLine, TheSceneStartsHeadless) {
  const std::string prefs = testsupport::ScratchDir("runner-cli");
  const Outcome r = Tiltrun(std::string("--scene ") + GetParam() + " --frames 120 --prefs " + prefs);
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err.find("[error]"), std::string::npos) << r.err;
  fs::remove_all(prefs);
}

INSTANTIATE_TEST_SUITE_P(Scenes, RunnerCommandLine, ::testing::Values("Splash", "menufree", "load", "free"));

TEST(RunnerAutoplay, PlaysARunOfFreeToItsEndAndReportsTheCoins) {
  const std::string prefs = testsupport::ScratchDir("runner-autoplay");
  {
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // the program starts.
    std::ofstream(prefs + "/preferences.json") << R"({"TotalCoins": {"type": "int", "value": 40}})";
  }
  // --frames: a run that never ends fails instead of hanging.
  const Outcome r = Tiltrun("--scene free --autoplay --frames 60000 --prefs " + prefs);
  ASSERT_EQ(r.code, 0) << r.err;
  nlohmann::json line;
  std::istringstream in(r.out);
  std::string s;
  // Other output is skipped, and the last line starting with a brace is kept as the report.
  while (std::getline(in, s))
    if (!s.empty() && s.front() == '{') line = nlohmann::json::parse(s);
  ASSERT_TRUE(line.is_object()) << r.out;
  const int coins = line["coins"].get<int>();
  EXPECT_GT(coins, 0);
  EXPECT_EQ(line["high"].get<int>(), coins);
  // The run adds to the stored total: 12 coins, for instance, would make 52.
  EXPECT_EQ(line["TotalCoins"].get<int>(), 40 + coins);
  // The same total is what the next start reads.
  const Outcome printed = Tiltrun("--print-prefs --prefs " + prefs);
  EXPECT_NE(printed.out.find("\"TotalCoins\""), std::string::npos) << printed.out;
  EXPECT_NE(printed.out.find(std::to_string(40 + coins)), std::string::npos) << printed.out;
  fs::remove_all(prefs);
}

}  // namespace
