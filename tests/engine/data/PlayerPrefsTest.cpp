// The preferences store: types kept apart, the file written atomically, damaged files
// moved aside, a writer killed mid-save leaving the previous file whole.
#include <filesystem>
#include <fstream>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/PlayerPrefs.h"
#include "tests/support/ScratchDir.h"

using namespace engine;

namespace {

// Each test starts from an empty store in a folder of its own. The tests call SetDirectory with
// the same folder again to stand for a restart: it drops what is in memory, unsaved changes
// included, and loads the file.
struct Prefs : ::testing::Test {
  Runtime run;  // the store belongs to a run
  std::string dir;
  // The folder goes before SetDirectory is called, because that call loads whatever file it finds;
  // the other way round, values left by an earlier run would already be in the store.
  void SetUp() override {
    dir = testsupport::ScratchDir("prefs");
    std::filesystem::remove_all(dir);
    PlayerPrefs::SetDirectory(dir);
  }
  std::string FileText() const {
    std::ifstream in(dir + "/preferences.json");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // SetUp leaves no folder behind and a stream does not create one, hence create_directories. The
  // stream is a temporary, so the text is flushed and closed by the end of the statement and the
  // next SetDirectory sees all of it.
  void WriteFile(const std::string& text) const {
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "/preferences.json") << text;
  }
};

TEST_F(Prefs, ValuesRoundTripThroughTheFile) {
  PlayerPrefs::SetFloat("musicVol", 0.1f);
  PlayerPrefs::SetInt("controllerType", 2);
  PlayerPrefs::SetString("f1", "{\"timeLeft\":12.5,\"finalized\":true}");
  PlayerPrefs::SetString("unicode", "ação");
  PlayerPrefs::SetInt("min", INT32_MIN);
  ASSERT_TRUE(PlayerPrefs::Save());
  // 0.1f widened to a double prints as 0.10000000149011612. The newline after 0.1 in the searched
  // text makes the test fail if those extra digits reach the file.
  EXPECT_NE(FileText().find("\"value\": 0.1\n"), std::string::npos) << FileText();  // readable floats
  PlayerPrefs::SetDirectory(dir);  // read it back
  EXPECT_EQ(PlayerPrefs::GetFloat("musicVol"), 0.1f);
  EXPECT_EQ(PlayerPrefs::GetInt("controllerType"), 2);
  EXPECT_EQ(PlayerPrefs::GetString("f1"), "{\"timeLeft\":12.5,\"finalized\":true}");
  EXPECT_EQ(PlayerPrefs::GetString("unicode"), "ação");
  EXPECT_EQ(PlayerPrefs::GetInt("min"), INT32_MIN);
  auto lines = PlayerPrefs::Lines();
  ASSERT_EQ(lines.size(), 5u);
  // controllerType was set second but comes first, so the lines do not follow the order of the Set
  // calls.
  EXPECT_EQ(lines[0].dump(), "{\"key\":\"controllerType\",\"type\":\"int\",\"value\":2}");
}

TEST_F(Prefs, TheThreeTypesStayApart) {
  PlayerPrefs::SetInt("k", 3);
  // A key read as another type gives the caller's default; the int 3 is not converted to 3.0 or to
  // "3".
  EXPECT_EQ(PlayerPrefs::GetFloat("k", -1.f), -1.f);
  EXPECT_EQ(PlayerPrefs::GetString("k", "none"), "none");
  EXPECT_EQ(PlayerPrefs::GetInt("k", -1), 3);
  // One key holds one value of one type, so setting it as a float replaces the int entry and
  // GetInt falls back to its default from here on.
  PlayerPrefs::SetFloat("k", 3.f);  // now a float
  EXPECT_EQ(PlayerPrefs::GetInt("k", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetFloat("k"), 3.f);
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::SetDirectory(dir);
  EXPECT_EQ(PlayerPrefs::GetInt("k", -1), -1);  // 3.0 in the file is still a float
  EXPECT_EQ(PlayerPrefs::GetFloat("k"), 3.f);
}

TEST_F(Prefs, HasDeleteAndDeleteAll) {
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_EQ(PlayerPrefs::GetString("a", "d"), "d");
  PlayerPrefs::SetString("a", "x");
  PlayerPrefs::SetInt("b", 1);
  EXPECT_TRUE(PlayerPrefs::HasKey("a"));
  PlayerPrefs::DeleteKey("a");
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_TRUE(PlayerPrefs::HasKey("b"));
  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
  // Saving the emptied store and loading it again shows that the deletions reach the file and not
  // just the memory.
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::SetDirectory(dir);
  EXPECT_TRUE(PlayerPrefs::entries().empty());
}

TEST_F(Prefs, SavedAtTheEndOfAFrameThatChangedIt) {
  Runtime rt;
  rt.services().Add<PrefsSaver>().enabled = true;
  rt.Frame(0.016);
  EXPECT_FALSE(std::filesystem::exists(dir + "/preferences.json"));  // nothing changed yet
  PlayerPrefs::SetInt("number", 7);
  EXPECT_TRUE(PlayerPrefs::dirty());
  rt.Frame(0.016);
  EXPECT_FALSE(PlayerPrefs::dirty());
  EXPECT_NE(FileText().find("\"number\""), std::string::npos);
  // The dirty flag tells that a save is due, and an unchanged time stamp tells that the frame left
  // the file alone. The frame has to run between taking the stamp and comparing it.
  const auto stamp = std::filesystem::last_write_time(dir + "/preferences.json");
  PlayerPrefs::SetInt("number", 7);  // the same value changes nothing
  EXPECT_FALSE(PlayerPrefs::dirty());
  rt.Frame(0.016);
  EXPECT_EQ(std::filesystem::last_write_time(dir + "/preferences.json"), stamp);
}

// The folder is kept from case to case, so the damaged copies pile up and case n must get the
// suffix n: the first goes to preferences.damaged-1.json, the second to
// preferences.damaged-2.json. Reusing a number would overwrite an earlier copy.
TEST_F(Prefs, DamagedFilesAreMovedAsideAndNeverOverwritten) {
  struct Case {
    const char* what;
    const char* text;
  } cases[] = {
      {"broken JSON", "{\"musicVol\": {\"type\": \"float\", \"value\": 0.5"},
      {"not an object", "[1, 2]"},
      {"bad entry", "{\"a\": 5}"},
      {"type and value disagree", "{\"a\": {\"type\": \"int\", \"value\": \"five\"}}"},
      {"int out of range", "{\"a\": {\"type\": \"int\", \"value\": 99999999999}}"},
      {"binary junk", "\x89PNG\r\n\x1a\n"},
  };
  int n = 0;
  for (const Case& c : cases) {
    ++n;
    WriteFile(c.text);
    // The capture is made anew for each case and before the load, so the count of one covers this
    // file's warning alone.
    LogCapture log;
    PlayerPrefs::SetDirectory(dir);
    const std::string aside = dir + "/preferences.damaged-" + std::to_string(n) + ".json";
    EXPECT_TRUE(PlayerPrefs::entries().empty()) << c.what;
    ASSERT_EQ(log.Count(LogLevel::Warning), 1) << c.what;
    EXPECT_NE(log.entries[0].message.find("moved it to " + aside), std::string::npos) << log.entries[0].message;
    // The copy is compared byte for byte, read in binary mode, since one case is not text at all.
    std::ifstream kept(aside, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), c.text) << c.what;
    EXPECT_FALSE(std::filesystem::exists(dir + "/preferences.json")) << c.what;
    // After a damaged load the store is empty but usable, and Save creates a new preferences.json.
    // WriteFile replaces that file with the next damaged text.
    PlayerPrefs::SetInt("fresh", n);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(PlayerPrefs::GetInt("fresh"), n);
  }
}

// Saves in a child process that the system kills once it has written `bytes` bytes to a
// file (the file size limit), so the save really dies mid-write, at a known byte.
// The child's signal, or -1 when it lived.
int SignalOfASaveKilledAfter(rlim_t bytes) {
  // The child gets a copy of the parent's memory, so its Save writes the values the test has just
  // set, while the parent's store stays as it was.
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    // The default action of SIGXFSZ ends the process. If the signal were inherited as ignored, the
    // write would return an error instead and the save would not die.
    signal(SIGXFSZ, SIG_DFL);
    // That default action also dumps core, which a limit of zero prevents.
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    const rlimit cut{bytes, bytes};
    setrlimit(RLIMIT_FSIZE, &cut);
    PlayerPrefs::Save();
    // _exit ends the child without running exit handlers or returning into the test runner, which
    // belongs to the parent. A save that fits under the limit gets here, and the parent then
    // reports -1.
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFSIGNALED(status) ? WTERMSIG(status) : -1;
}

TEST_F(Prefs, ASaveKilledMidWriteLeavesThePreviousFileWhole) {
  const std::string tmp = dir + "/preferences.json.tmp";
  // The string of 5000 characters set below makes the new file longer than the largest cut, 4000,
  // so each of the four saves is stopped partway. A cut of 0 stops it before the first byte.
  for (rlim_t cut : {rlim_t{0}, rlim_t{1}, rlim_t{40}, rlim_t{4000}}) {
    SCOPED_TRACE("killed after " + std::to_string(cut) + " bytes");
    PlayerPrefs::SetInt("high", 10);
    ASSERT_TRUE(PlayerPrefs::Save());
    const std::string before = FileText();
    PlayerPrefs::SetInt("high", 20);
    PlayerPrefs::SetString("extra", std::string(5000, 'x'));
    ASSERT_EQ(SignalOfASaveKilledAfter(cut), SIGXFSZ);
    EXPECT_EQ(FileText(), before);
    ASSERT_TRUE(std::filesystem::exists(tmp));
    EXPECT_EQ(std::filesystem::file_size(tmp), cut);  // it died inside the write
    // The parent still holds 20 and the long string in memory, unsaved. Loading must discard them,
    // not write them out, for the 10 on disk to come back.
    PlayerPrefs::SetDirectory(dir);  // the next start reads the old file, ignores the half-written one
    EXPECT_EQ(PlayerPrefs::GetInt("high"), 10);
    EXPECT_FALSE(PlayerPrefs::HasKey("extra"));
    PlayerPrefs::SetInt("high", 30);
    ASSERT_TRUE(PlayerPrefs::Save());  // a later save replaces the leftover temporary file
    EXPECT_FALSE(std::filesystem::exists(tmp));
    PlayerPrefs::SetDirectory(dir);
    EXPECT_EQ(PlayerPrefs::GetInt("high"), 30);
  }
}

TEST_F(Prefs, AWriterKilledAtRandomMomentsNeverDamagesTheFile) {
  // A good file exists before the first child starts, so a child killed before it finishes any
  // save still leaves something valid to load.
  PlayerPrefs::SetInt("counter", 0);
  ASSERT_TRUE(PlayerPrefs::Save());
  for (int round = 0; round < 8; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child has no way out of this loop except the kill, so it cannot run on into the checks
    // below. The padding changes length with i, so successive files differ in size.
    if (child == 0) {
      for (int i = 1;; ++i) {
        PlayerPrefs::SetInt("counter", i);
        PlayerPrefs::SetString("pad", std::string(static_cast<size_t>(i % 4000), 'p'));
        PlayerPrefs::Save();
      }
    }
    // The wait grows from 3 ms in round 0 to 13.5 ms in round 7, to spread the kills over
    // different points of the save.
    usleep(static_cast<useconds_t>(3000 + round * 1500));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    LogCapture log;
    PlayerPrefs::SetDirectory(dir);
    // A warning would mean that the load found a damaged file and moved it aside. The counter's
    // value is not checked, as it depends on how far the child got.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0) << "round " << round << ": " << (log.entries.empty() ? "" : log.entries[0].message);
    EXPECT_TRUE(PlayerPrefs::HasKey("counter")) << "round " << round;
  }
}

TEST_F(Prefs, DefaultFolderFollowsXdgDataHome) {
  const char* old = std::getenv("XDG_DATA_HOME");
  // The value is copied because setenv may invalidate the pointer from getenv; afterwards old is
  // tested for null and no longer read. The environment is shared by the whole process, so the end
  // of the test puts the variable back, or unsets it if it was not set.
  const std::string saved = old ? old : "";
  setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
  EXPECT_EQ(PlayerPrefs::DefaultDirectory(), "/tmp/xdg-test/tiltrun");
  setenv("XDG_DATA_HOME", "", 1);
  EXPECT_EQ(PlayerPrefs::DefaultDirectory(), std::string(std::getenv("HOME")) + "/.local/share/tiltrun");
  if (old)
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
}

}  // namespace
