// The executable's rendering paths: headless runs touch no GPU, screenshots render
// offscreen and hold the shipped menu, text included.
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
  RunResult r = Tiltrun("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy", "--headless --scene Menu --frames 5 --fixed-frame-time 0.02 --prefs " + TempPath("prefs-dummy"));
  EXPECT_EQ(r.code, 0) << r.output;
}

TEST(RenderApp, ScreenshotOfTheMenuRendersOffscreen) {
  const std::string png = TempPath("menu.png");
  RunResult r = Tiltrun("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy",
                        "--headless --scene Menu --frames 4 --fixed-frame-time 0.016 --width 640 --height 360 --prefs " +
                            TempPath("prefs") + " --call 1:MenuUI/FirstStart:FirstStart.Dismiss --screenshot " + png);  // no keys card over the map
  ASSERT_EQ(r.code, 0) << r.output;
  EXPECT_EQ(r.output.find("font"), std::string::npos) << r.output;
  int w = 0, h = 0, n = 0;
  unsigned char* px = stbi_load(png.c_str(), &w, &h, &n, 3);
  ASSERT_NE(px, nullptr) << r.output;
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 360);
  auto at = [&](int x, int y) { return px + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 3; };
  auto count = [&](int x0, int y0, int x1, int y1, auto&& pred) {
    int c = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) c += pred(at(x, y)) ? 1 : 0;
    return c;
  };
  // Sky at the top middle: blue above red.
  const unsigned char* sky = at(w / 2, 2);
  EXPECT_GT(sky[2], sky[0]);
  // The red balls on the level nodes are somewhere in the middle band.
  EXPECT_GT(count(w / 4, h / 3, 3 * w / 4, h, [](const unsigned char* p) { return p[0] > 150 && p[1] < 110 && p[2] < 110; }), 50);
  // The clock panel is dark in the top-right corner.
  const int panel = count(510, 15, 625, 65, [](const unsigned char* p) { return p[0] + p[1] + p[2] < 3 * 120; });
  EXPECT_GT(panel, 115 * 50 / 2);
  // The button captions are drawn: the face was found.
  const auto white = [](const unsigned char* p) { return p[0] > 225 && p[1] > 225 && p[2] > 225; };
  EXPECT_GT(count(190, 308, 310, 342, white), 40) << "no caption on Settings";
  EXPECT_GT(count(330, 308, 450, 342, white), 40) << "no caption on Credits";
  stbi_image_free(px);
  std::filesystem::remove(png);
}

TEST(RenderApp, BadOptionsAndUnwritableScreenshotsAreNamed) {
  RunResult bad = Tiltrun("SDL_VIDEODRIVER=dummy", "--headless --frames 1 --width wide");
  EXPECT_NE(bad.code, 0);
  EXPECT_NE(bad.output.find("--width"), std::string::npos) << bad.output;
  const std::string nowhere = "/nonexistent-dir/shot.png";
  RunResult r = Tiltrun("SDL_VIDEODRIVER=offscreen", "--headless --scene Menu --frames 1 --width 64 --height 64 --prefs " + TempPath("prefs-bad") + " --screenshot " + nowhere);
  EXPECT_NE(r.code, 0);
  EXPECT_NE(r.output.find(nowhere), std::string::npos) << r.output;
}

}  // namespace

// Still meshes drawn in pieces, with shadow lookups only where some caster's shadow can
// fall, look as every mesh drawn whole with every lookup: on shipped levels, barriers,
// bumped walls and pits under the sun, no shadow lost and none added.
TEST(RenderApp, ShippedLevelsLookTheSameDrawnInPieces) {
  for (const char* level : {"Level1", "Level3"}) {
    SCOPED_TRACE(level);
    std::vector<unsigned char> image[2];
    int w = 0, h = 0;
    for (int whole = 0; whole < 2; ++whole) {
      const std::string png = TempPath(std::string(level) + (whole ? "-whole.png" : "-pieces.png"));
      RunResult r = Tiltrun("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy",
                            std::string("--headless --level ") + level + " --frames 20 --fixed-frame-time 0.02 --width 480 --height 270 --msaa 0 --prefs " +
                                TempPath("prefs-pieces") + " --screenshot " + png + (whole ? " --whole-meshes" : ""));
      ASSERT_EQ(r.code, 0) << r.output;
      int n = 0;
      unsigned char* px = stbi_load(png.c_str(), &w, &h, &n, 3);
      ASSERT_NE(px, nullptr) << r.output;
      image[whole].assign(px, px + static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
      stbi_image_free(px);
      std::filesystem::remove(png);
    }
    // A lost shadow or lamp is tens of levels over many pixels; the cut may move a pixel
    // on a silhouette, and a box no longer darkens its own sunny face where the map's
    // bias fell short (a few levels).
    int changed = 0;
    for (size_t i = 0; i < image[0].size(); i += 3) {
      int d = 0;
      for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(static_cast<int>(image[0][i + c]) - static_cast<int>(image[1][i + c])));
      changed += d > 24 ? 1 : 0;
    }
    EXPECT_LE(changed, w * h / 1000) << "pixels changed by more than 24 levels";
  }
}
