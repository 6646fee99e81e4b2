// Damaged or hostile preferences files: every good entry survives, the original is kept
// aside byte for byte, and nothing in the file's place can hang, crash or be overwritten.
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/PrefsText.h"
#include "tests/support/ScratchDir.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Reads the file in binary, so comparisons with it are byte for byte. A file that cannot be opened
// gives an empty string, so a missing copy shows up as a failed comparison and not as an
// exception.
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Two entries without the outer braces or a trailing comma, so a test can splice its own entry in
// after them. The value of "Level1" is itself JSON text with escaped quotes and braces, which
// checks that a string is unescaped once and not read as structure.
const char* kGood = R"("Level1": {"type": "string", "value": "{\"timeLeft\": \"-17.5\", \"finalized\": \"True\"}"}, )"
                    R"("musicVol": {"type": "float", "value": 0.5})";

TEST(DamagedPrefs, OneBadEntryDropsOnlyItself) {
  Runtime rt;  // the store is the run's
  const struct {
    const char* what;
    const char* bad;  // one entry, key "bad"
    const char* reason;
  } cases[] = {
      {"int holding a fraction", R"("bad": {"type": "int", "value": 2.5})", "int value 2.5"},
      {"int past 32 bits", R"("bad": {"type": "int", "value": 2147483648})", "int value 2147483648"},
      {"int far too large", R"("bad": {"type": "int", "value": 1e300})", "int value 1e+300"},
      {"int holding null", R"("bad": {"type": "int", "value": null})", "int value null"},
      {"float past float range", R"("bad": {"type": "float", "value": 1e300})", "float value 1e+300"},
      {"no value", R"("bad": {"type": "int"})", "has no \"value\""},
      {"unknown type", R"("bad": {"type": "double", "value": 1})", "unknown type \"double\""},
      {"not an entry", R"("bad": 5)", "is not {\"type\", \"value\"}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case expects its copy under the number 1, so it must start in a directory without
    // copies from the case before.
    const std::string dir = testsupport::ScratchDir("onebad");
    // The bad entry stands between good ones: "Level1" and "musicVol" come before it and "zlast"
    // after it. Finding 7 under "zlast" shows that reading went on past the bad entry.
    const std::string text = std::string("{") + kGood + ", " + c.bad + ", \"zlast\": {\"type\": \"int\", \"value\": 7}}";
    std::ofstream(dir + "/preferences.json") << text;
    // The capture must exist before SetDirectory, because that call reads the file and logs the
    // warning.
    LogCapture log;
    PlayerPrefs::SetDirectory(dir);
    EXPECT_EQ(PlayerPrefs::GetString("Level1"), "{\"timeLeft\": \"-17.5\", \"finalized\": \"True\"}");
    EXPECT_EQ(PlayerPrefs::GetFloat("musicVol"), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetInt("zlast"), 7);
    EXPECT_FALSE(PlayerPrefs::HasKey("bad"));
    // One warning for one bad entry. The ASSERT also protects the next line, which indexes the
    // first log entry.
    ASSERT_EQ(log.Count(LogLevel::Warning), 1);
    const std::string& line = log.entries[0].message;
    EXPECT_NE(line.find("key \"bad\""), std::string::npos) << line;
    EXPECT_NE(line.find(c.reason), std::string::npos) << line;
    EXPECT_EQ(Read(dir + "/preferences.damaged-1.json"), text);  // the original, kept aside
    // The kept entries are written anew at the next save, without the bad one.
    EXPECT_TRUE(PlayerPrefs::dirty());
    // Save followed by SetDirectory reads the store back from disk. The three entries are
    // "Level1", "musicVol" and "zlast", and the absence of a second copy shows that the rewritten
    // file no longer counts as damaged.
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetDirectory(dir);
    EXPECT_EQ(PlayerPrefs::entries().size(), 3u);
    EXPECT_FALSE(fs::exists(dir + "/preferences.damaged-2.json"));
  }
}

TEST(DamagedPrefs, AFileCutShortKeepsTheEntriesBeforeTheCut) {
  Runtime rt;  // the store is the run's
  PlayerPrefs::SetDirectory(testsupport::ScratchDir("cut-source"));
  // Nine strings and the float below make the ten entries counted further down. Each string value
  // holds quotes and a brace, so many of the cuts fall inside quoted JSON.
  for (int i = 0; i < 9; ++i) PlayerPrefs::SetString("Level" + std::to_string(i + 1), "{\"timeLeft\": \"" + std::to_string(i) + "\", \"finalized\": \"True\"}");
  PlayerPrefs::SetFloat("sfxVol", 0.25f);
  ASSERT_TRUE(PlayerPrefs::Save());
  const std::string whole = Read(PlayerPrefs::filePath());
  // Cut at every byte: the entries that ended before the cut all survive.
  for (size_t cut = 0; cut + 1 < whole.size(); ++cut) {  // the last byte is the closing newline
    // A cut of 0 parses an empty text, which must count as broken with no entries. The largest cut
    // is size - 2, which loses the closing brace as well as the newline; losing the newline alone
    // would leave complete JSON.
    const PrefsText read = PrefsText::Parse(whole.substr(0, cut));
    size_t complete = 0;
    // Saved two blanks deep, each entry ends in "\n  }" (a "}" inside a value is quoted).
    for (size_t at = whole.find("\n  }"); at != std::string::npos && at + 3 < cut; at = whole.find("\n  }", at + 1)) ++complete;
    // An entry counts once its brace, 3 bytes after the match, lies inside the kept text. For a
    // match at 40 the brace is byte 43: a cut of 43 leaves it out, a cut of 44 keeps it.
    EXPECT_EQ(read.entries.size(), std::min<size_t>(complete, 10)) << "cut at byte " << cut;
    EXPECT_FALSE(read.broken.empty()) << "cut at byte " << cut;
  }
  EXPECT_EQ(PrefsText::Parse(whole).entries.size(), 10u);
  // The uncut text is the control: the same parser must find no damage in it.
  EXPECT_FALSE(PrefsText::Parse(whole).damaged());
}

TEST(DamagedPrefs, WhatStandsInTheFilesPlaceIsNeverReadBlindly) {
  Runtime rt;  // the store is the run's
  const struct {
    const char* what;
    // A plain function pointer is enough because the lambdas capture nothing. The ASSERT in the
    // FIFO case leaves only its lambda, not the test.
    void (*make)(const std::string& path);
    const char* reason;
  } cases[] = {
      {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "not a regular file"},
      {"a link to /dev/zero", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }, "not a regular file"},
      {"a folder", [](const std::string& p) { fs::create_directory(p); }, "not a regular file"},
      {"a huge file", [](const std::string& p) { std::ofstream(p) << "{\"a\": {\"type\": \"string\", \"value\": \"" << std::string(5 << 20, 'x') << "\"}}"; }, "larger than 4 MiB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string dir = testsupport::ScratchDir("place");
    c.make(dir + "/preferences.json");
    LogCapture log;
    PlayerPrefs::SetDirectory(dir);  // returns: no hang on the FIFO, no endless read
    EXPECT_TRUE(PlayerPrefs::entries().empty());
    ASSERT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_NE(log.entries[0].message.find(c.reason), std::string::npos) << log.entries[0].message;
    // Refusing what stood there does not make the store read-only: a new value must still save and
    // come back after a second SetDirectory.
    PlayerPrefs::SetInt("fresh", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetDirectory(dir);
    EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
    fs::remove_all(dir);  // the huge file is 5 MiB
  }
}

TEST(DamagedPrefs, TheLastFreeNameForACopyIsNeverReused) {
  Runtime rt;  // the store is the run's
  const std::string dir = testsupport::ScratchDir("full");
  // Takes the names 1 to 999, each file holding its own number, so an overwritten copy would no
  // longer read "999" below.
  for (int n = 1; n < 1000; ++n) std::ofstream(dir + "/preferences.damaged-" + std::to_string(n) + ".json") << n;
  std::ofstream(dir + "/preferences.json") << "{broken";
  LogCapture log;
  PlayerPrefs::SetDirectory(dir);
  ASSERT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_NE(log.entries[0].message.find("could not be moved aside"), std::string::npos) << log.entries[0].message;
  EXPECT_EQ(Read(dir + "/preferences.damaged-999.json"), "999");
  // Checked once after the load and again after the failed Save, since either step could have
  // replaced the damaged file.
  EXPECT_EQ(Read(dir + "/preferences.json"), "{broken");
  PlayerPrefs::SetInt("x", 1);
  EXPECT_FALSE(PlayerPrefs::Save());  // read-only this run: the damaged file stays
  EXPECT_TRUE(PlayerPrefs::saveFailing());
  EXPECT_EQ(Read(dir + "/preferences.json"), "{broken");
}

TEST(DamagedPrefs, ASaveWritesThroughASymbolicLink) {
  Runtime rt;  // the store is the run's
  const std::string dir = testsupport::ScratchDir("link");
  fs::create_directories(dir + "/real");
  std::ofstream(dir + "/real/prefs.json") << "{}";
  fs::create_directories(dir + "/store");
  // A relative link target is resolved from the folder that holds the link, so "../real" seen from
  // store/ leads to the real/ folder made above.
  fs::create_symlink("../real/prefs.json", dir + "/store/preferences.json");
  PlayerPrefs::SetDirectory(dir + "/store");
  PlayerPrefs::SetInt("number", 4);
  ASSERT_TRUE(PlayerPrefs::Save());
  // Replacing the path by a rename would leave a regular file here and the old "{}" in real/. Both
  // checks together show that the link stayed and its target received the new text.
  EXPECT_TRUE(fs::is_symlink(dir + "/store/preferences.json"));
  EXPECT_NE(Read(dir + "/real/prefs.json").find("\"number\""), std::string::npos);
  PlayerPrefs::SetDirectory(dir + "/store");
  EXPECT_EQ(PlayerPrefs::GetInt("number"), 4);
}

TEST(DamagedPrefs, DeepNestingStopsTheReadWithoutRecursing) {
  // The brackets balance, so the text is well-formed JSON and only its depth of 100000 can be the
  // reason to stop. A reader that called itself once per level could run out of stack here.
  const std::string deep = "{\"a\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
  const PrefsText read = PrefsText::Parse(deep);
  EXPECT_TRUE(read.entries.empty());
  EXPECT_NE(read.broken.find("nested too deeply"), std::string::npos) << read.broken;
}

}  // namespace
