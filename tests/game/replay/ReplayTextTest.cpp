// The best run's text is written straight, not through a tree: it must be the document
// ToJson describes, read back to the bit, and a run the reader would refuse is never
// taken as saved.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>

#include "engine/data/PlayerPrefs.h"
#include "game/core/Replay.h"
#include "tests/support/ScratchDir.h"

namespace {

using game::Replay;
using engine::Value;

// These tests start from one good run in a fixture file, change it in memory and check what the
// writer and the reader make of it. The first fills the run with values that are hard to write as
// text and follows it through ToText, Parse and ToText again. The second spoils one value per case
// and takes the run through Save and Load, where Load has to refuse it. Golden() reads the file
// anew at each call, so a change made in one case does not reach the next.
const std::string kGolden = std::string(TILTRUN_FIXTURES) + "/replay/golden.json";

// Compares bytes because == calls -0.f and 0.f equal, so a sign lost in the text would go unseen.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// EXPECT is used here since ASSERT can only return from a function that returns void; after a
// failed load the caller still gets a Replay.
Replay Golden() {
  Replay r;
  std::string error;
  EXPECT_TRUE(Replay::Load(kGolden, r, error)) << error;
  return r;
}

TEST(ReplayText, IsTheDocumentAndReadsBackToTheBit) {
  Replay r = Golden();
  r.level = "Level \"2\" \\ é";  // a name that needs escaping
  // The last gate must name the run's own level, otherwise the reader refuses the run, as the test
  // below shows.
  r.gates.back().level = r.level;
  r.fixedStep = 1.0 / 60.0;
  r.seed = 0xffffffffu;
  const float awkward[] = {std::nextafter(0.3f, 1.f), 1.f / 3.f, -0.f, std::numeric_limits<float>::denorm_min(),
                           -std::numeric_limits<float>::min(), 0.70710677f, -0.70710677f};
  for (float f : awkward) r.input.push_back({f, 0.f, 0});
  r.input.push_back({0.6f, -0.8f, 1000});
  // Set after the pushes above, so the last gate's step counts the added input as well.
  r.gates.back().step = static_cast<long long>(r.input.size());
  r.ghost.push_back({std::numeric_limits<float>::max(), -1e-30f, 123456.79f});
  r.spent = std::nextafter(10.f, 0.f);
  // Two retries: written as version 2, each read back as pressed.
  r.retries = {{1, std::nextafter(100.f, 0.f)}, {static_cast<long long>(r.input.size()) - 1, 1.f / 3.f}};

  const std::string text = r.ToText();
  EXPECT_EQ(Value::parse(text), r.ToJson());
  Replay back;
  std::string error;
  ASSERT_TRUE(Replay::Parse(text, "best.json", back, error)) << error;
  ASSERT_EQ(back.input.size(), r.input.size());
  for (size_t i = 0; i < r.input.size(); ++i) {
    EXPECT_TRUE(SameBits(back.input[i].x, r.input[i].x) && SameBits(back.input[i].z, r.input[i].z)) << "step " << i;
    EXPECT_EQ(back.input[i].jumps, r.input[i].jumps);
  }
  for (size_t i = 0; i < r.ghost.size(); ++i)
    EXPECT_TRUE(SameBits(back.ghost[i].x, r.ghost[i].x) && SameBits(back.ghost[i].y, r.ghost[i].y) &&
                SameBits(back.ghost[i].z, r.ghost[i].z)) << "point " << i;
  EXPECT_TRUE(SameBits(back.spent, r.spent));
  EXPECT_EQ(back.level, r.level);
  EXPECT_EQ(back.seed, r.seed);
  EXPECT_EQ(back.fixedStep, r.fixedStep);
  ASSERT_EQ(back.retries.size(), r.retries.size());
  for (size_t i = 0; i < r.retries.size(); ++i)
    EXPECT_TRUE(back.retries[i].step == r.retries[i].step && SameBits(back.retries[i].clock, r.retries[i].clock)) << "retry " << i;
  EXPECT_EQ(back.ToText(), text) << "written again, the same bytes";
}

TEST(ReplayText, ARunTheReaderWouldRefuseIsNotTakenAsSaved) {
  engine::PlayerPrefs::SetDirectory(testsupport::ScratchDir("replaytext"));
  const struct {
    const char* name;
    std::function<void(Replay&)> spoil;
  } cases[] = {
      {"a step that is not a number", [](Replay& r) { r.input[1].x = std::nanf(""); }},
      {"a move longer than 1", [](Replay& r) { r.input[2].z = 1.5f; }},
      {"an endless clock", [](Replay& r) { r.gates[0].clock = std::numeric_limits<float>::infinity(); }},
      {"the last gate another level's", [](Replay& r) { r.gates.back().level = "Level9"; }},
      {"a ghost point off the map", [](Replay& r) { r.ghost[0].y = std::nanf(""); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Replay r = Golden();
    // The changes index directly, so the fixture needs at least three steps of input, one gate and
    // one ghost point.
    c.spoil(r);
    const std::string path = Replay::PathFor(r.level);
    std::string error;
    ASSERT_TRUE(r.Save(path, error)) << error;
    Replay back;
    EXPECT_FALSE(Replay::Load(path, back, error)) << "read from the file, which the reader refuses";
    // rfind with position 0 can match only at the very start, so this holds just when the message
    // begins with the path.
    EXPECT_EQ(error.rfind(path + ": ", 0), 0u) << error;
    // No case changes r.level, so all of them save to the same path; the file is removed before
    // the next one.
    std::filesystem::remove(path);
  }
}

}  // namespace
