// The depth of field as the executable draws it: the shipped menu camera, focused
// through the settings' slider, blurs what lies off the focus plane, and switched off
// the picture is as sharp as the scene itself.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include <stb/stb_image.h>

namespace {

std::string TempPath(const std::string& name) {
  return (std::filesystem::temp_directory_path() / ("tiltrun-dof-" + std::to_string(::getpid()) + "-" + name)).string();
}

struct Picture {
  int w = 0, h = 0;
  std::vector<unsigned char> rgb;
  // Energy of the horizontal colour steps. Squared, because a blur keeps the sum of the
  // steps across an edge (it only spreads them) but shrinks the sum of their squares.
  double Detail(int x0, int y0, int x1, int y1) const {
    double sum = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0 + 1; x < x1; ++x)
        for (size_t c = 0; c < 3; ++c) {
          const double d = double(rgb[(size_t(y) * size_t(w) + size_t(x)) * 3 + c]) - double(rgb[(size_t(y) * size_t(w) + size_t(x - 1)) * 3 + c]);
          sum += d * d;
        }
    return sum;
  }
};

// The menu at 640x360 after the calls; false when the run or the image failed.
// The first start's keys card would cover the island these pictures measure.
const char* const kNoFirstStartCard = " --call 1:MenuUI/FirstStart:FirstStart.Dismiss";

bool RenderMenu(const std::string& name, const std::string& calls, Picture& out, std::string& log, int frames = 8) {
  const std::string png = TempPath(name + ".png");
  const std::string cmd = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \"" + std::string(TILTRUN_BINARY) +
                          "\" --headless --scene Menu --frames " + std::to_string(frames) + " --fixed-frame-time 0.016 --width 640 --height 360 --prefs " +
                          TempPath("prefs-" + name) + " " + calls + kNoFirstStartCard + " --screenshot " + png + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return false;
  char buf[512];
  while (fgets(buf, sizeof buf, p)) log += buf;
  const int status = pclose(p);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
  int n = 0;
  unsigned char* px = stbi_load(png.c_str(), &out.w, &out.h, &n, 3);
  if (!px) return false;
  out.rgb.assign(px, px + size_t(out.w) * size_t(out.h) * 3);
  stbi_image_free(px);
  std::filesystem::remove(png);
  return true;
}

std::string FocusCalls(int focus) {
  return "--call 2:MenuUI:ConfigUI.Open --call 4:MenuUI/Settings/Panel/Focus/Track:Slider.SetValue:" + std::to_string(focus) +
         " --call 5:MenuUI:ConfigUI.Close";
}

// Desktop GL 3.3 core and GLES 3.0 run the same shader body.
class DepthOfFieldRender : public ::testing::TestWithParam<const char*> {};

TEST_P(DepthOfFieldRender, FocusSliderMovesTheSharpPlaneAndOffIsSharp) {
  Picture off, nearFocus, farFocus;
  std::string log;
  const std::string backend = GetParam();
  ASSERT_TRUE(RenderMenu("off", backend + " --call \"2:Main Camera:DepthOfField.SetEnabled:false\"", off, log)) << log;
  ASSERT_TRUE(RenderMenu("near", backend + " " + FocusCalls(4), nearFocus, log)) << log;
  ASSERT_TRUE(RenderMenu("far", backend + " " + FocusCalls(25), farFocus, log)) << log;
  if (!backend.empty()) {
    ASSERT_NE(log.find("(GLES)"), std::string::npos) << log;
  }
  // Regions of the map with no UI over them (the UI on top is sharp in all three): the
  // first island's side, about 10 m away, and trees and a rock beyond it.
  struct Region {
    const char* what;
    int x0, y0, x1, y1;
  } const island{"island", 250, 185, 390, 255}, beyond{"trees beyond", 355, 65, 450, 125};
  for (const Region& r : {island, beyond}) {
    const double sharp = off.Detail(r.x0, r.y0, r.x1, r.y1);
    EXPECT_GT(sharp, nearFocus.Detail(r.x0, r.y0, r.x1, r.y1) * 3) << r.what << ": focused at 4 m";
    EXPECT_GT(sharp, farFocus.Detail(r.x0, r.y0, r.x1, r.y1) * 2) << r.what << ": focused at 25 m";
  }
  EXPECT_GT(farFocus.Detail(beyond.x0, beyond.y0, beyond.x1, beyond.y1), nearFocus.Detail(beyond.x0, beyond.y0, beyond.x1, beyond.y1) * 2)
      << "what lies beyond is sharper focused far";
  printf("island detail: off %.0f, focus 4 %.0f, focus 25 %.0f; beyond: off %.0f, focus 4 %.0f, focus 25 %.0f\n",
         off.Detail(island.x0, island.y0, island.x1, island.y1), nearFocus.Detail(island.x0, island.y0, island.x1, island.y1),
         farFocus.Detail(island.x0, island.y0, island.x1, island.y1), off.Detail(beyond.x0, beyond.y0, beyond.x1, beyond.y1),
         nearFocus.Detail(beyond.x0, beyond.y0, beyond.x1, beyond.y1), farFocus.Detail(beyond.x0, beyond.y0, beyond.x1, beyond.y1));
}

// The first frame is drawn sharp, so the menu shows without waiting for the blur pass;
// the blur is there from the second.
TEST_P(DepthOfFieldRender, TheFirstFrameWaitsForNoBlur) {
  Picture first, second;
  std::string log;
  ASSERT_TRUE(RenderMenu("first", GetParam(), first, log, 1)) << log;
  ASSERT_TRUE(RenderMenu("second", GetParam(), second, log, 2)) << log;
  const int x0 = 355, y0 = 65, x1 = 450, y1 = 125;  // trees beyond the first island, past the focus plane
  EXPECT_GT(first.Detail(x0, y0, x1, y1), second.Detail(x0, y0, x1, y1) * 2);
}

INSTANTIATE_TEST_SUITE_P(Backends, DepthOfFieldRender, ::testing::Values("", "--gles"));

}  // namespace
