// Where the executable finds its data files, for a build tree, a staged build and an
// install prefix moved anywhere.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/data/AssetsFolder.h"
#include "tests/support/ScratchDir.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Builds several folder layouts below one scratch root, then asks for the assets folder with
// different combinations of option, environment value and executable path. An empty option and a
// null environment value mean that neither was given.
TEST(AssetsFolder, LookupOrder) {
  const fs::path root = testsupport::ScratchDir("assetsfolder");
  auto list = [&](const std::string& dir) {
    fs::create_directories(root / dir);
    std::ofstream(root / dir / "build.json") << "{\"scenes\": []}";
  };
  // Creates an empty file in the place of the program and returns its full path; it is never run,
  // since the lookup takes the executable as a path.
  auto exe = [&](const std::string& file) {
    fs::create_directories((root / file).parent_path());
    std::ofstream(root / file) << "";
    return (root / file).string();
  };
  list("prefix/share/tiltrun/assets");
  list("staged/assets");
  list("both/bin/assets");
  list("both/share/tiltrun/assets");
  fs::create_directories(root / "nolist/bin/assets");  // an assets folder without a build list is not ours
  list("nolist/share/tiltrun/assets");
  list("src/assets");
  list("given");
  list("fromenv");

  // The table keeps a bare pointer into this string, so it has to stay alive and unchanged until
  // the loop is done.
  const std::string fromEnv = (root / "fromenv").string();
  const struct {
    const char* what;
    std::string given;
    const char* env;
    std::string executable;
    std::string expected;  // relative to root; empty: none
  } cases[] = {
      {"installed", "", nullptr, exe("prefix/bin/tiltrun"), "prefix/share/tiltrun/assets"},
      {"staged next to the binary", "", nullptr, exe("staged/tiltrun"), "staged/assets"},
      {"staged wins over installed", "", nullptr, exe("both/bin/tiltrun"), "both/bin/assets"},
      {"a folder without build.json is skipped", "", nullptr, exe("nolist/bin/tiltrun"), "nolist/share/tiltrun/assets"},
      {"build tree below the source", "", nullptr, exe("src/build/release/tiltrun"), "src/assets"},
      {"test program deeper in the build tree", "", nullptr, exe("src/build/debug/tests/test_x"), "src/assets"},
      {"nothing anywhere", "", nullptr, exe("none/bin/tiltrun"), ""},
      {"empty environment is unset", "", "", exe("staged/tiltrun"), "staged/assets"},
      {"environment wins over the executable", "", fromEnv.c_str(), exe("staged/tiltrun"), "fromenv"},
      {"--assets wins over everything", (root / "given").string(), fromEnv.c_str(), exe("staged/tiltrun"), "given"},
      {"no executable known", "", nullptr, "", ""},
  };
  // Paths are compared in normalised form because the lookup may return one with ".." steps, such
  // as one from bin up to share. The empty result is checked as plain text first, since joining an
  // empty path to the root would give the root folder.
  for (auto& c : cases) {
    const std::string found = AssetsFolder::Find(c.given, c.env, c.executable);
    if (c.expected.empty())
      EXPECT_EQ(found, "") << c.what;
    else
      EXPECT_EQ(fs::path(found).lexically_normal(), (root / c.expected).lexically_normal()) << c.what;
  }
}

TEST(AssetsFolder, ThisProgramFindsTheSourceAssetsFromItsBuildFolder) {
  const std::string exe = AssetsFolder::Executable();
  // Tied to the name of the test program: renaming that target breaks this line.
  EXPECT_EQ(fs::path(exe).filename(), "test_engine_data");
  // canonical resolves links and fails on a path that does not exist, so an empty result fails the
  // test too.
  EXPECT_EQ(fs::canonical(AssetsFolder::Find("", nullptr, exe)), fs::canonical(std::string(TILTRUN_SOURCE_DIR) + "/assets"));
}

}  // namespace
