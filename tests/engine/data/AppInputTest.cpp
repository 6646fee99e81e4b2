// The executable against hostile input: every bad option is refused by the parser with
// one line and exit 2 before anything runs; files of the wrong kind are named, not
// thrown; a stop signal and a run whose saves all fail end cleanly with their own code.
#include <array>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/support/ScratchDir.h"

namespace {

const std::string kApp = std::string(TILTRUN_FIXTURES) + "/data/app";

struct Outcome {
  int code = -1;
  std::string out;  // stdout and stderr together
};

Outcome Tiltrun(const std::string& args) {
  const std::string cmd = std::string(TILTRUN_BINARY) + " --headless --assets " + kApp + " " + args + " 2>&1";
  Outcome r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
  const int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

size_t Lines(const std::string& s) { return static_cast<size_t>(std::count(s.begin(), s.end(), '\n')); }

TEST(AppInput, BadOptionValuesAreRefusedWithOneLineAndExitTwo) {
  const std::string prefs = " --prefs " + testsupport::ScratchDir("opts") + " --scene Start";
  const struct {
    const char* args;
    const char* line;
  } cases[] = {
      {"--width abc", "--width: 'abc' is not a whole number from 16 to 16384"},
      {"--height 8", "--height: '8' is not a whole number from 16 to 16384"},
      {"--msaa 3", "--msaa: '3' is not one of 0, 2, 4 or 8"},
      {"--msaa 16", "--msaa: '16' is not one of 0, 2, 4 or 8"},
      {"--fixed-frame-time nan", "--fixed-frame-time: 'nan' is not a number from 0 (not included) to 0.333333"},
      {"--fixed-frame-time 1.0", "--fixed-frame-time: '1.0' is not a number from 0 (not included) to 0.333333"},
      {"--fixed-frame-time 1e308", "--fixed-frame-time: '1e308' is not a number from 0 (not included) to 0.333333"},
      {"--frames 9223372036854775808", "--frames: '9223372036854775808' is not a whole number from 0 to 1000000000000"},
      {"--frames -1", "--frames: '-1' is not a whole number from 0 to 1000000000000"},
      {"--seed 4294967296", "--seed: '4294967296' is not a whole number from 0 to 4294967295"},
      {"--fps-cap 0", "--fps-cap: '0' is not a whole number from 1 to 1000"},
      {"--density 0.2", "--density: '0.2' is not a number from 0.5 to 8"},
      {"--density 2,625", "--density: '2,625' is not a number from 0.5 to 8"},
      {"--density nan", "--density: 'nan' is not a number from 0.5 to 8"},
      {"--prefs ''", "--prefs: needs a folder, not an empty text"},
      {"--screenshot /nonexistent-dir/x.png", "--screenshot: '/nonexistent-dir/x.png' cannot be written: no folder '/nonexistent-dir'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const Outcome r = Tiltrun(std::string("--frames 1") + prefs + " " + c.args);
    EXPECT_EQ(r.code, 2) << r.out;
    EXPECT_EQ(r.out, std::string("tiltrun: ") + c.line + " (see --help)\n");
  }
  // The largest good values still run.
  EXPECT_EQ(Tiltrun("--frames 2 --seed 4294967295 --fixed-frame-time 0.3333" + prefs).code, 0);
  EXPECT_EQ(Tiltrun("--frames 2 --density 8 --platform mobile" + prefs).code, 0);
}

TEST(AppInput, ACallThatNeverRunsFailsTheRun) {
  const Outcome r = Tiltrun("--frames 3 --scene Start --prefs " + testsupport::ScratchDir("call") + " --call 9:Door:SetActive:false");
  EXPECT_EQ(r.code, 3) << r.out;
  EXPECT_NE(r.out.find("[error] --call 9:Door:SetActive:false never ran: the run ended at frame 3 (give --frames 9 or more)"), std::string::npos) << r.out;
}

TEST(AppInput, AFolderWhereAFileBelongsIsNamed) {
  const std::string dir = testsupport::ScratchDir("folders");
  std::filesystem::create_directories(dir + "/input.json");
  Outcome r = Tiltrun("--frames 1 --scene Start --prefs " + dir + "/p --input " + dir + "/input.json");
  EXPECT_EQ(r.code, 3) << r.out;
  EXPECT_EQ(r.out, "tiltrun: " + dir + "/input.json: cannot read the input timeline (not a file)\n");
  std::filesystem::create_directories(dir + "/assets/build.json");
  const std::string cmd = std::string(TILTRUN_BINARY) + " --headless --frames 1 --prefs " + dir + "/p --assets " + dir + "/assets 2>&1";
  r.out.clear();
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  for (int ch; (ch = fgetc(p)) != EOF;) r.out += static_cast<char>(ch);
  const int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  EXPECT_EQ(r.code, 3) << r.out;
  EXPECT_EQ(Lines(r.out), 1u) << r.out;
  EXPECT_NE(r.out.find(dir + "/assets/build.json: the build list is not a file"), std::string::npos) << r.out;
}

TEST(AppInput, AScriptedPressAtTheLastFrameNumberIsRefused) {
  const std::string dir = testsupport::ScratchDir("press");
  std::ofstream(dir + "/input.json") << R"({"events": [{"frame": 9223372036854775807, "type": "keyPress", "key": "Space"}]})";
  const Outcome r = Tiltrun("--frames 1 --scene Start --prefs " + dir + "/p --input " + dir + "/input.json");
  EXPECT_EQ(r.code, 3) << r.out;
  EXPECT_NE(r.out.find("events[0] (keyPress): field \"frame\" must be a whole number from 0 to 1000000000000"), std::string::npos) << r.out;
}

TEST(AppInput, ARunWhoseSavesAllFailSaysSoAndExitsSix) {
  const std::string dir = testsupport::ScratchDir("unsaved");
  // A damaged store whose good entry must be written anew; a folder in the place of the
  // temporary file makes every save fail, for any user.
  std::ofstream(dir + "/preferences.json") << R"({"number": {"type": "int", "value": 3}, "bad": 1})";
  std::filesystem::create_directories(dir + "/preferences.json.tmp");
  const Outcome r = Tiltrun("--frames 3 --scene Start --prefs " + dir);
  EXPECT_EQ(r.code, 6) << r.out;
  EXPECT_NE(r.out.find("tiltrun: the settings and progress of this run could not be saved to " + dir + "/preferences.json\n"), std::string::npos) << r.out;
  // One error for the failing saves, not one a frame.
  EXPECT_EQ(r.out.find("Could not save"), r.out.rfind("Could not save")) << r.out;
}

// Stops a run with a signal once it has started: its damaged store has been moved aside,
// which happens after the run's signal handlers are in place. The exit status and output.
Outcome Stopped(int sig, const std::string& args, const std::string& startedWhen) {
  const std::string log = startedWhen + ".log";
  const pid_t child = ::fork();
  if (child == 0) {
    const std::string cmd = std::string("exec ") + TILTRUN_BINARY + " --headless " + args + " >" + log + " 2>&1";
    ::execl("/bin/sh", "sh", "-c", cmd.c_str(), nullptr);
    ::_exit(127);
  }
  Outcome r;
  int status = 0;
  // Waits for the run's own progress, not for a time: it never ends by itself.
  while (!std::filesystem::exists(startedWhen) && ::waitpid(child, &status, WNOHANG) == 0) ::usleep(2000);
  ::kill(child, sig);
  ::waitpid(child, &status, 0);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(log);
  r.out.assign(std::istreambuf_iterator<char>(in), {});
  return r;
}

TEST(AppInput, StopSignalsEndEveryKindOfRunThroughItsFinalSave) {
  const struct {
    int sig;
    const char* args;
    int code;
    const char* line;
  } cases[] = {
      {SIGTERM, "--scene Start", 143, "tiltrun: stopped by SIGTERM after saving"},
      {SIGINT, "--scene Start", 130, "tiltrun: stopped by SIGINT after saving"},
      // A run that renders: the shipped menu, drawn offscreen.
      {SIGTERM, "--scene Menu --width 64 --height 64 --screenshot ", 143, "tiltrun: stopped by SIGTERM after saving"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const std::string dir = testsupport::ScratchDir("signal");
    const bool renders = std::string(c.args).find("--screenshot") != std::string::npos;
    std::string args = std::string(c.args) + " --prefs " + dir + " --assets " + (renders ? std::string(TILTRUN_SOURCE_DIR) + "/assets" : kApp);
    if (args.find("--screenshot ") != std::string::npos) args.insert(args.find("--screenshot ") + 13, dir + "/shot.png");
    // A damaged store: its good entry is written at the first frame's end and again,
    // with the run's last change, at the final save.
    std::ofstream(dir + "/preferences.json") << R"({"number": {"type": "int", "value": 3}, "bad": 1})";
    const Outcome r = Stopped(c.sig, args, dir + "/preferences.damaged-1.json");
    EXPECT_EQ(r.code, c.code) << r.out;
    EXPECT_NE(r.out.find(c.line), std::string::npos) << r.out;
    std::ifstream saved(dir + "/preferences.json");
    EXPECT_NE(std::string(std::istreambuf_iterator<char>(saved), {}).find("\"number\""), std::string::npos);
  }
}

}  // namespace
