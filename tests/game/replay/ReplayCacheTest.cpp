// Best runs and the level's content hash are read once and kept while their files stay
// the same: whatever changes a file (a save, another program's rename, an edit in
// place, a removal) is seen by the next read, settled files included.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/Resources.h"
#include "game/core/Database.h"
#include "game/core/Replay.h"
#include "tests/support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;
using game::Replay;

const std::string kGolden = std::string(TILTRUN_FIXTURES) + "/replay/golden.json";

// Old enough that the reader keeps what it read by the file's stamp.
void Age(const std::string& path, int hours) {
  fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(hours));
}

std::string Text(const Replay& r) { return r.ToJson().dump() + "\n"; }

TEST(ReplayCache, EveryChangeToABestRunIsReadAgain) {
  engine::PlayerPrefs::SetDirectory(testsupport::ScratchDir("replaycache"));
  Replay golden;
  std::string error;
  ASSERT_TRUE(Replay::Load(kGolden, golden, error)) << error;
  const std::string path = Replay::PathFor(golden.level);

  struct Change {
    const char* what;
    std::function<void(Replay&)> apply;  // changes the file; the run now expected in it
  } changes[] = {
      {"saved by the game", [&](Replay& r) {
         r.spent = 11.f;
         ASSERT_TRUE(r.Save(path, error)) << error;
       }},
      {"replaced by a rename", [&](Replay& r) {
         r.spent = 22.f;
         std::ofstream(path + ".other") << Text(r);
         fs::rename(path + ".other", path);
       }},
      {"edited in place, same size, settled stamps", [&](Replay& r) {
         r.spent = 33.f;  // as long as 22 when written
         std::ofstream(path, std::ios::trunc) << Text(r);
         Age(path, 1);
       }},
      {"edited in place again, one hour apart", [&](Replay& r) {
         r.spent = 44.f;
         std::ofstream(path, std::ios::trunc) << Text(r);
         Age(path, 2);
       }},
  };
  Replay expected = golden;
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    c.apply(expected);
    for (int read = 0; read < 2; ++read) {  // the second read is the kept one
      Replay got;
      ASSERT_TRUE(Replay::Load(path, got, error)) << error;
      EXPECT_EQ(got.spent, expected.spent);
      EXPECT_EQ(got.ToJson(), expected.ToJson());
    }
  }
  fs::remove(path);
  Replay gone;
  EXPECT_FALSE(Replay::Load(path, gone, error)) << "a removed best run is not read from memory";
}

TEST(ReplayCache, TheContentHashFollowsSettledFilesToo) {
  const std::string assets = testsupport::ScratchDir("replaycachehash") + "/assets";
  fs::copy(std::string(TILTRUN_SOURCE_DIR) + "/assets", assets, fs::copy_options::recursive);
  for (const auto& e : fs::recursive_directory_iterator(assets))
    if (e.is_regular_file()) Age(e.path().string(), 3);
  engine::Resources::SetRoot(assets);
  game::Database::Forget();
  engine::Runtime rt;
  const std::string original = Replay::ContentHash("f1");
  EXPECT_EQ(Replay::ContentHash("f1"), original);
  EXPECT_EQ(Replay::HashContent("f1"), original) << "the kept hash is the one the files give";
  // One character changed, the size kept, the file still old: its stamp differs.
  const std::string path = assets + "/templates/SpinningObstacle.json";
  std::string text;
  {
    std::ifstream in(path, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), {});
  }
  ASSERT_FALSE(text.empty());
  text.back() = text.back() == ' ' ? '\n' : ' ';
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  Age(path, 2);
  EXPECT_NE(Replay::ContentHash("f1"), original);
  EXPECT_EQ(Replay::ContentHash("f1"), Replay::HashContent("f1"));
  engine::Resources::SetRoot("");
  game::Database::Forget();
}

}  // namespace
