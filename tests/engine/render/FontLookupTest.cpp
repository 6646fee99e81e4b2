// Where the UI face comes from: an override, the assets (what an install carries), then
// the system's font folders; never a path that only exists on the build machine.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/data/Resources.h"
#include "engine/render/Font.h"
#include "tests/support/ScratchDir.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

struct FontLookup : ::testing::Test {
  fs::path dir;
  void SetUp() override {
    unsetenv("TILTRUN_FONT");
    dir = testsupport::ScratchDir("fontlookup");
    fs::create_directories(dir / "with/fonts");
    fs::create_directories(dir / "without");
    std::ofstream(dir / "with/fonts/DejaVuSans.ttf") << "";
    std::ofstream(dir / "override.ttf") << "";
  }
  void TearDown() override {
    unsetenv("TILTRUN_FONT");
    Resources::SetRoot("");
  }
};

TEST_F(FontLookup, OverrideThenAssetsThenSystemFolders) {
  const std::string with = (dir / "with").string(), override_ = (dir / "override.ttf").string();
  Resources::SetRoot(with);
  setenv("TILTRUN_FONT", override_.c_str(), 1);
  const std::vector<std::string> c = Font::DefaultCandidates();
  ASSERT_GE(c.size(), 3u);
  EXPECT_EQ(c[0], override_);
  EXPECT_EQ(c[1], with + "/fonts/DejaVuSans.ttf");
  for (size_t i = 2; i < c.size(); ++i) {
    EXPECT_EQ(c[i].rfind('/'), c[i].size() - std::string("/DejaVuSans.ttf").size()) << c[i];
    EXPECT_EQ(c[i].rfind(TILTRUN_SOURCE_DIR, 0), std::string::npos) << c[i];
  }
  EXPECT_NE(std::find(c.begin(), c.end(), "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"), c.end());

  const std::string nothing = (dir / "nothing.ttf").string();
  const struct {
    const char* what;
    const char* root;       // under dir
    const std::string* env;  // TILTRUN_FONT; null: unset
    std::string expected;   // empty: a system face, or none
  } cases[] = {
      {"the override wins", "with", &override_, override_},
      {"the assets' face", "with", nullptr, with + "/fonts/DejaVuSans.ttf"},
      {"a missing override is passed over", "with", &nothing, with + "/fonts/DejaVuSans.ttf"},
      {"assets without a face: the system's", "without", nullptr, ""},
  };
  for (auto& k : cases) {
    Resources::SetRoot((dir / k.root).string());
    if (k.env)
      setenv("TILTRUN_FONT", k.env->c_str(), 1);
    else
      unsetenv("TILTRUN_FONT");
    const std::string found = Font::DefaultPath();
    if (!k.expected.empty()) {
      EXPECT_EQ(found, k.expected) << k.what;
    } else {
      EXPECT_EQ(found.rfind(dir.string(), 0), std::string::npos) << k.what << ": " << found;
      if (!found.empty()) {
        EXPECT_TRUE(fs::is_regular_file(found)) << k.what << ": " << found;
      }
    }
  }
}

// The shipped look depends on the face being there on a developer's machine; a missing
// face is survivable (estimates), but it should not go unnoticed here.
TEST_F(FontLookup, TheDefaultFaceLoadsFromTheSourceAssetsOrTheSystem) {
  Resources::SetRoot(std::string(TILTRUN_SOURCE_DIR) + "/assets");
  const std::string path = Font::DefaultPath();
  if (path.empty()) GTEST_SKIP() << "DejaVu Sans is not installed";
  auto font = Font::Get();
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->path(), path);
  EXPECT_GT(font->Advance('M', 30.f), 10.f);
}

}  // namespace
