// The executable's rendering paths: headless runs touch no GPU, screenshots render
// offscreen and hold the demo scene.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include <stb/stb_image.h>

namespace {

struct RunResult {
  int code;
  std::string output;
};

RunResult Tiltrun(const std::string& env, const std::string& args) {
  const std::string cmd = env + " \"" + std::string(TILTRUN_BINARY) + "\" " + args + " 2>&1";
  RunResult r{-1, ""};
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[512];
  while (fgets(buf, sizeof buf, p)) r.output += buf;
  int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

std::string TempPath(const std::string& name) {
  return (std::filesystem::temp_directory_path() / ("tiltrun-render-" + std::to_string(::getpid()) + "-" + name)).string();
}

TEST(RenderApp, HeadlessRunsWithoutAnyGraphicsDriver) {
  // The dummy video driver has no GL at all: a run that tried to draw would fail.
  RunResult r = Tiltrun("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy", "--headless --scene Demo --frames 5 --fixed-frame-time 0.02");
  EXPECT_EQ(r.code, 0) << r.output;
}

TEST(RenderApp, ScreenshotOfTheDemoSceneRendersOffscreen) {
  const std::string png = TempPath("demo.png");
  RunResult r = Tiltrun("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy",
                  "--headless --scene Demo --frames 4 --fixed-frame-time 0.016 --width 640 --height 360 --screenshot " + png);
  ASSERT_EQ(r.code, 0) << r.output;
  int w = 0, h = 0, n = 0;
  unsigned char* px = stbi_load(png.c_str(), &w, &h, &n, 3);
  ASSERT_NE(px, nullptr) << r.output;
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 360);
  auto at = [&](int x, int y) { return px + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 3; };
  // Sky at the top middle: blue above red.
  const unsigned char* sky = at(w / 2, 2);
  EXPECT_GT(sky[2], sky[0]);
  // The red ball is somewhere in the middle band.
  int red = 0;
  for (int y = h / 3; y < h; ++y)
    for (int x = w / 4; x < 3 * w / 4; ++x) {
      const unsigned char* p = at(x, y);
      if (p[0] > 150 && p[1] < 110 && p[2] < 110) ++red;
    }
  EXPECT_GT(red, 50);
  // The caption panel is dark in the top-left corner.
  const unsigned char* panel = at(300, 30);
  EXPECT_LT(panel[0] + panel[1] + panel[2], 3 * 120);
  stbi_image_free(px);
  std::filesystem::remove(png);
}

TEST(RenderApp, BadOptionsAndUnwritableScreenshotsAreNamed) {
  RunResult bad = Tiltrun("SDL_VIDEODRIVER=dummy", "--headless --frames 1 --width wide");
  EXPECT_NE(bad.code, 0);
  EXPECT_NE(bad.output.find("--width"), std::string::npos) << bad.output;
  const std::string nowhere = "/nonexistent-dir/shot.png";
  RunResult r = Tiltrun("SDL_VIDEODRIVER=offscreen", "--headless --scene Demo --frames 1 --width 64 --height 64 --screenshot " + nowhere);
  EXPECT_NE(r.code, 0);
  EXPECT_NE(r.output.find(nowhere), std::string::npos) << r.output;
}

}  // namespace
