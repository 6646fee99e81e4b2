// scripts/play on a machine without a display: the autopilot plays headless, and its
// finished levels go to a folder of their own, never into the player's progress.
#include <cstdio>
#include <filesystem>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include "tests/support/ScratchDir.h"

TEST(PlayScript, TheAutopilotNeverWritesThePlayersOwnProgress) {
  const std::string dir = testsupport::ScratchDir("play");
  const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY HOME=" + dir + " XDG_DATA_HOME=" + dir + "/data TMPDIR=" + dir +
                          " SDL_AUDIODRIVER=dummy TILTRUN_GAME=" + TILTRUN_BINARY + " " + TILTRUN_SOURCE_DIR + "/scripts/play 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  for (int ch; (ch = fgetc(p)) != EOF;) out += static_cast<char>(ch);
  const int status = pclose(p);
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0) << out;
  EXPECT_NE(out.find("\"finalized\":true"), std::string::npos) << out;  // it did play
  EXPECT_FALSE(std::filesystem::exists(dir + "/data/tiltrun/preferences.json")) << out;
  EXPECT_NE(out.find("play: the autopilot keeps its results in " + dir + "/tiltrun-autoplay."), std::string::npos) << out;
  std::filesystem::remove_all(dir);
}
