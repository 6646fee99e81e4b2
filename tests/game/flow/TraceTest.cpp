/*
 * Runs the built game as a child process with a fixed frame time, captures what it prints, and
 * scans the JSON lines for the members GameManager publishes. The last values seen are then
 * checked against the frame and clock arithmetic.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

// The fixture level played by the real executable, read the way a HUD would: through the
// published members in the --trace lines.
TEST(FlowTrace, HeadlessRunPublishesWhatTheHudShows) {
  char tmpl[] = "/tmp/tiltrun-trace-XXXXXX";
  const std::string prefs = mkdtemp(tmpl);
  const std::string cmd = std::string(TILTRUN_BINARY) + " --assets " + TILTRUN_FIXTURES +
                          "/levelflow --scene Flow --headless --frames 200 --fixed-frame-time 0.02 --trace --prefs " + prefs;
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  std::array<char, 4096> buf{};
  while (fgets(buf.data(), buf.size(), p)) out += buf.data();
  const int status = pclose(p);
  std::filesystem::remove_all(prefs);
  EXPECT_EQ(WEXITSTATUS(status), 0);

  std::istringstream lines(out);
  std::string line;
  long long runningFrame = -1;
  float firstClock = -1, lastClock = -1;
  bool canRestart = false;
  while (std::getline(lines, line)) {
    auto j = nlohmann::json::parse(line, nullptr, false);
    // Parsing is told not to throw, so a line that isn't JSON comes back as a discarded value,
    // fails is_object and is skipped.
    if (!j.is_object() || j.value("event", "") != "publish" || j.value("object", "") != "GameManager (GameManager)") continue;
    const std::string member = j.value("member", "");
    if (member == "state" && j["value"] == "Running") runningFrame = j["frame"].get<long long>();
    if (member == "timeLeft") {
      const float v = j["value"].get<float>();
      if (firstClock < 0) firstClock = v;
      lastClock = v;
    }
    if (member == "canRestart") canRestart = j["value"].get<bool>();
  }
  EXPECT_FLOAT_EQ(firstClock, 60.f);
  // Three seconds at 0.02 s a frame are 150 frames; the tolerance of 3 allows 150 to 156.
  EXPECT_NEAR(static_cast<double>(runningFrame), 153, 3);  // after the three-second count
  EXPECT_TRUE(canRestart);
  // Running from frame 153 leaves 47 frames, or 0.94 s, so the clock should end near 59.06.
  EXPECT_NEAR(lastClock, 60.f - (200 - runningFrame) * 0.02f, 0.05f);
}
