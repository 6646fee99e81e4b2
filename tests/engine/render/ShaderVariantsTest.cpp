// The standard shader is compiled once per set of features an object uses; the renderer
// builds only the plainest at start, the rest when a scene first needs them. Every
// feature alone, the ones the levels combine and all of them together must build, for
// desktop GL and for GLES (the browser).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/VideoService.h"
#include "engine/render/gl/GlProgram.h"
#include "tests/support/ScratchDir.h"

using namespace engine;

namespace {

// Builds the block of #define lines that selects one variant. Every name is written even when its
// value is 0, so a shader has to test the value: #ifdef would be true for a feature that is off.
// The last two parameters have defaults, so the shorter calls mean textured and without spots;
// Defines(1, 0, 0, 0, 3, 0, 0, 0, 1, 1) is lit with LIGHTS 3, MAINTEX 1 and SPOTS 1.
std::string Defines(int lit, int shadow, int bumped, int specBake, int lights, int probe, int reflect, int fog, int mainTex = 1, int spots = 0) {
  std::string d;
  auto add = [&d](const char* name, int v) { d += std::string("#define ") + name + " " + std::to_string(v) + "\n"; };
  add("LIT", lit);
  add("SHADOW", shadow);
  add("BUMPED", bumped);
  add("SPECBAKE", specBake);
  add("LIGHTS", lights);
  add("SPOTS", spots);
  add("PROBE", probe);
  add("REFLECT", reflect);
  add("FOG", fog);
  add("MAINTEX", mainTex);
  return d;
}

// A hidden window's GL context, and the shipped shaders' folder.
class ShaderVariants : public ::testing::Test {
 protected:
  void SetUp() override {
    VideoService& video = rt.services().Add<VideoService>();
    VideoOptions o;
    o.window.width = 64;
    o.window.height = 64;
    o.window.hidden = true;
    o.window.msaaSamples = 0;
    o.shaderDir = dir;
    ASSERT_TRUE(video.Open(o, error)) << error;
  }
  Runtime rt;
  const std::string dir = std::string(TILTRUN_SOURCE_DIR) + "/assets/shaders";
  std::string error;
};

TEST_F(ShaderVariants, EveryFeatureBuildsAloneAndTogether) {
  const struct {
    const char* what;
    std::string defines;
  } cases[] = {
      {"unlit", Defines(0, 0, 0, 0, 0, 0, 0, 0)},
      {"lit", Defines(1, 0, 0, 0, 0, 0, 0, 0)},
      {"hard shadow", Defines(1, 1, 0, 0, 0, 0, 0, 0)},
      {"soft shadow", Defines(1, 2, 0, 0, 0, 0, 0, 0)},
      {"normal map", Defines(1, 0, 1, 0, 0, 0, 0, 0)},
      {"normal map and baked shine", Defines(1, 0, 1, 1, 0, 0, 0, 0)},
      {"a point light", Defines(1, 0, 0, 0, 1, 0, 0, 0)},
      {"four point lights", Defines(1, 0, 0, 0, 4, 0, 0, 0)},
      {"point and spot lights", Defines(1, 0, 0, 0, 3, 0, 0, 0, 1, 1)},
      {"reflection probe", Defines(1, 0, 0, 0, 0, 1, 0, 0)},
      {"mirror", Defines(1, 0, 0, 0, 0, 0, 1, 0)},
      {"unlit mirror", Defines(0, 0, 0, 0, 0, 0, 1, 0)},
      {"linear fog", Defines(1, 0, 0, 0, 0, 0, 0, 1)},
      {"exponential fog", Defines(1, 0, 0, 0, 0, 0, 0, 2)},
      {"squared exponential fog", Defines(0, 0, 0, 0, 0, 0, 0, 3)},
      {"a level floor", Defines(1, 2, 0, 0, 1, 0, 1, 1)},
      {"everything", Defines(1, 2, 1, 1, 1, 1, 1, 3)},
      {"untextured", Defines(1, 0, 0, 0, 0, 0, 0, 0, 0)},
      {"untextured unlit", Defines(0, 0, 0, 0, 0, 0, 0, 0, 0)},
      {"untextured, everything else", Defines(1, 2, 1, 1, 1, 1, 1, 3, 0)},
      {"everything, four lights with spots", Defines(1, 2, 1, 1, 4, 1, 1, 3, 1, 1)},
  };
  for (bool gles : {false, true})
    for (const auto& c : cases) {
      GlProgram p;
      EXPECT_TRUE(p.Build(dir, "standard.vert", "standard.frag", gles, error, c.defines)) << c.what << (gles ? " (GLES)" : "") << ": " << error;
    }
  // A compiler message still points at the file's own lines, defines or not.
  const std::string scratch = testsupport::ScratchDir("shadervariants");
  std::filesystem::copy_file(dir + "/standard.vert", scratch + "/standard.vert");
  std::ofstream(scratch + "/broken.frag") << "out vec4 fragColor;\nvoid main() {\n  fragColor = nope;\n}\n";
  GlProgram broken;
  EXPECT_FALSE(broken.Build(scratch, "standard.vert", "broken.frag", false, error, cases[0].defines));
  EXPECT_NE(error.find("broken.frag"), std::string::npos) << error;
  EXPECT_NE(error.find("0:3("), std::string::npos) << "the error is on the file's line 3: " << error;
}

// The passes a scene may never draw (depth of field, FXAA, gizmo lines) build their
// programs on first use: a missing file still fails at start, a broken one fails once,
// logged once, and the pass is then skipped.
TEST_F(ShaderVariants, DeferredProgramsBuildOnFirstUseAndFailOnce) {

  GlProgram fxaa;
  ASSERT_TRUE(fxaa.Defer(dir, "fxaa.vert", "fxaa.frag", false, error)) << error;
  EXPECT_EQ(fxaa.id(), 0u) << "nothing is linked before it is needed";
  EXPECT_TRUE(fxaa.Ready());
  EXPECT_NE(fxaa.id(), 0u);
  EXPECT_TRUE(fxaa.Ready()) << "and it stays built";

  GlProgram missing;
  EXPECT_FALSE(missing.Defer(dir, "fxaa.vert", "nowhere.frag", false, error));
  EXPECT_NE(error.find("nowhere.frag"), std::string::npos) << error;
  EXPECT_FALSE(missing.Ready());

  // One that does not compile, one that compiles but does not link (it has no main).
  const std::string scratch = testsupport::ScratchDir("deferredprogram");
  std::filesystem::copy_file(dir + "/fxaa.vert", scratch + "/fxaa.vert");
  std::ofstream(scratch + "/broken.frag") << "out vec4 fragColor;\nvoid main() {\n  fragColor = nope;\n}\n";
  std::ofstream(scratch + "/unlinked.frag") << "out vec4 fragColor;\nvoid paint() {\n  fragColor = vec4(1.0);\n}\n";
  for (const char* frag : {"broken.frag", "unlinked.frag"}) {
    SCOPED_TRACE(frag);
    GlProgram broken;
    ASSERT_TRUE(broken.Defer(scratch, "fxaa.vert", frag, false, error)) << "it can be read: the compiler judges it later";
    LogCapture log;
    EXPECT_FALSE(broken.Ready());
    EXPECT_FALSE(broken.Ready()) << "and it stays failed";
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "one line, not one a frame";
    EXPECT_TRUE(log.Contains(frag, LogLevel::Error));
  }
}

}  // namespace
