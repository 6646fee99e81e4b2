/*
 * Checks the seeded random generator, an Event whose handlers change while it is being raised, and
 * the built program, which is run as a child process and judged by its exit code and output.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Random.h"

using namespace engine;

TEST(RandomTest, RangesAndSeeds) {
  Random::InitState(7);
  bool sawMin = false;
  for (int i = 0; i < 2000; ++i) {
    // The int range leaves out its upper bound, while the float range below may reach it.
    int v = Random::Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    sawMin |= v == 0;
    float f = Random::Range(0.5f, 1.5f);
    ASSERT_GE(f, 0.5f);
    ASSERT_LE(f, 1.5f);
  }
  EXPECT_TRUE(sawMin);
  EXPECT_EQ(Random::Range(5, 5), 5);
  Random::InitState(42);
  float a = Random::value();
  Random::InitState(42);
  EXPECT_EQ(a, Random::value());
}

namespace {
struct Listener {
  int hits = 0;
  void On(int v) { hits += v; }
};
}  // namespace

TEST(EventTest, RemoveTakesTheLatestEqualHandlerAndRaiseIsSafe) {
  Event<int> ev;
  Listener a;
  ev.Add(&a, &Listener::On);
  ev.Add(&a, &Listener::On);
  // Takes away one of the two equal entries, so the raise adds 1 to hits, not 2 or 0.
  ev.Remove(&a, &Listener::On);
  ev(1);
  EXPECT_EQ(a.hits, 1);
  ev.Remove(&a, &Listener::On);
  ev.Remove(&a, &Listener::On);  // nothing left: no effect
  ev(1);
  EXPECT_EQ(a.hits, 1);
  Listener b;
  Event<int>::Key k{};
  // The lambda holds k by reference and reads it when raised, after Add has returned the key. That
  // is why k is declared first and assigned here.
  k = ev.Add([&](int) { ev.Remove(k); ev.Add(&b, &Listener::On); });
  ev(5);  // the handler added during the raise is not called in it
  EXPECT_EQ(b.hits, 0);
  ev(5);
  EXPECT_EQ(b.hits, 5);
  // The lambda removed itself during the first raise, which leaves b.
  EXPECT_EQ(ev.Count(), 1);
}

namespace {
struct Run {
  int code;
  std::string out;
};
Run Exec(const std::string& args) {
  // The shell's 2>&1 folds error output into the pipe, so the checks below find messages from
  // either stream.
  std::string cmd = std::string(TILTRUN_BINARY) + " " + args + " 2>&1";
  Run r{0, {}};
  FILE* p = popen(cmd.c_str(), "r");
  std::array<char, 512> buf{};
  while (fgets(buf.data(), buf.size(), p)) r.out += buf.data();
  // Waits for the child to end and gives a wait status, from which WEXITSTATUS takes the exit
  // code.
  int st = pclose(p);
  r.code = WEXITSTATUS(st);
  return r;
}
}  // namespace

TEST(ExecutableTest, CommandLine) {
  auto list = Exec("--list-scenes");
  EXPECT_EQ(list.code, 0);
  EXPECT_FALSE(list.out.empty());
  auto run = Exec("--headless --frames 3 --fixed-frame-time 0.02 --trace");
  EXPECT_EQ(run.code, 0);
  EXPECT_NE(run.out.find("\"event\":\"sceneLoaded\""), std::string::npos);
  // An unknown option exits with 2 and an unknown scene with 3, and the output must name the word
  // at fault.
  auto bad = Exec("--headless --frobnicate");
  EXPECT_EQ(bad.code, 2);
  EXPECT_NE(bad.out.find("--frobnicate"), std::string::npos);
  auto unknown = Exec("--headless --scene NoSuchScene");
  EXPECT_EQ(unknown.code, 3);
  EXPECT_NE(unknown.out.find("NoSuchScene"), std::string::npos);
  auto version = Exec("--version");
  EXPECT_EQ(version.code, 0);
  EXPECT_NE(version.out.find("tiltrun"), std::string::npos);
}
