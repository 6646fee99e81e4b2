// `--stats`: the figures from a known set of frame times, and the line the executable
// prints at exit.
#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/lib/FrameStats.h"
#include "tests/support/ScratchDir.h"

namespace {

TEST(FrameStats, MeanMedianAndPercentilesOfKnownFrames) {
  struct Case {
    const char* what;
    std::vector<double> ms;
    double mean, median, p95, p99;
  } cases[] = {
      {"one frame", {8}, 8, 8, 8, 8},
      {"even count: the median is halfway", {4, 1, 3, 2}, 2.5, 2.5, 4, 4},
      // 1..100 ms: the 95th percentile is the 95th frame, the 99th the 99th.
      {"a hundred frames", {}, 50.5, 50.5, 95, 99},
      {"one hitch among steady frames", {10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 90}, 14, 10, 10, 90},
  };
  for (int i = 1; i <= 100; ++i) cases[2].ms.push_back(i);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    app::FrameStats stats;
    // Added out of order (37 is prime to every size here, so this visits each once).
    for (size_t i = 0; i < c.ms.size(); ++i) stats.Add(c.ms[(i * 37 + 11) % c.ms.size()], 0.5);
    const auto s = stats.Summarize();
    EXPECT_EQ(s.frames, static_cast<long long>(c.ms.size()));
    EXPECT_DOUBLE_EQ(s.meanMs, c.mean);
    EXPECT_DOUBLE_EQ(s.medianMs, c.median);
    EXPECT_DOUBLE_EQ(s.p95Ms, c.p95);
    EXPECT_DOUBLE_EQ(s.p99Ms, c.p99);
    EXPECT_DOUBLE_EQ(s.cpuMsPerFrame, 0.5);
    EXPECT_GT(s.peakMiB, 1.0);
  }
  EXPECT_EQ(app::FrameStats().Summarize().frames, 0) << "no frames, no division by zero";
}

TEST(FrameStats, TheExecutablePrintsOneLineAtExit) {
  const std::string prefs = testsupport::ScratchDir("framestats");
  const std::string cmd = std::string(TILTRUN_BINARY) + " --headless --scene f1 --frames 40 --fixed-frame-time 0.02 --stats --prefs " + prefs +
                          " --assets " + TILTRUN_SOURCE_DIR + "/assets 2>/dev/null";
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
  const int status = pclose(p);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
  std::vector<nlohmann::json> lines;
  size_t start = 0;
  for (size_t end; (end = out.find('\n', start)) != std::string::npos; start = end + 1) {
    const auto j = nlohmann::json::parse(out.substr(start, end - start), nullptr, false);
    if (j.is_object() && j.value("event", "") == "stats") lines.push_back(j);
  }
  ASSERT_EQ(lines.size(), 1u) << out;
  const auto& j = lines.front();
  EXPECT_EQ(j.at("frames"), 40);
  for (const char* key : {"meanMs", "medianMs", "p95Ms", "p99Ms", "cpuMsPerFrame", "peakMiB"}) EXPECT_TRUE(j.at(key).is_number()) << key;
  EXPECT_LE(j.at("medianMs").get<double>(), j.at("p95Ms").get<double>());
  EXPECT_LE(j.at("p95Ms").get<double>(), j.at("p99Ms").get<double>());
  EXPECT_GT(j.at("peakMiB").get<double>(), 1.0);
#if !defined(__SANITIZE_ADDRESS__)
  // Headless runs stay small (the address sanitizer's shadow memory is no part of that).
  EXPECT_LT(j.at("peakMiB").get<double>(), 64.0);
#endif
}

}  // namespace
