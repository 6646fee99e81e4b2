// The executable with data files: scenes from --assets, one-line errors, --call,
// --prefs and --print-prefs.
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include "tests/support/ScratchDir.h"

namespace {

const std::string kApp = std::string(TILTRUN_FIXTURES) + "/data/app";

struct Outcome {
  // Stays -1 when the command could not be started or did not exit normally, so it matches none of
  // the expected codes.
  int code = -1;
  std::string out;  // stdout and stderr together
};

// The arguments are pasted into a shell command as they are, so the shell splits them at spaces.
// Output is read to its end before pclose waits for the exit status; otherwise a full pipe could
// leave the program blocked.
Outcome Tiltrun(const std::string& args) {
  const std::string cmd = std::string(TILTRUN_BINARY) + " --headless --assets " + kApp + " " + args + " 2>&1";
  Outcome r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
  const int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// Each caller passes its own name, so tests running side by side do not share a folder. Tests that
// need a file in it must create the folder again first.
std::string TempPrefs(const std::string& name) {
  // Not created: the game makes its preferences folder itself.
  const std::string dir = testsupport::ScratchDir("app-prefs-" + name);
  std::filesystem::remove_all(dir);
  return dir;
}

TEST(App, RunsASceneFile) {
  const Outcome r = Tiltrun("--frames 5 --scene Start --prefs " + TempPrefs("run"));
  EXPECT_EQ(r.code, 0) << r.out;
  // Errors are merged into the output, so an empty text also proves that the run gave no warning.
  EXPECT_EQ(r.out, "");
}

TEST(App, ABadSceneEndsTheProgramWithOneLine) {
  const Outcome r = Tiltrun("--frames 5 --scene Bad --prefs " + TempPrefs("bad"));
  EXPECT_EQ(r.code, 3);
  // The whole output is compared, which rules out a second line as well as a wrong one. The field
  // path counts from zero: components[0] is the first component.
  EXPECT_EQ(r.out, "tiltrun: " + kApp + "/scenes/Bad.json: object \"Door\", field \"components[0].type\": unknown component type \"NoSuchThing\"\n");
}

TEST(App, CallRunsCommandsAtTheirFrameAndNamesWhatIsUnknown) {
  const std::string prefs = " --prefs " + TempPrefs("call");
  // Frame 2 destroys the door; at frame 4 it is gone, so the second call fails by name.
  Outcome r = Tiltrun("--frames 6 --scene Start --call 2:Door/Hinge:Destroy --call 4:Door/Hinge:SetActive:false" + prefs);
  EXPECT_EQ(r.code, 3) << r.out;
  // The message repeats the failing call in full, which tells it apart from the earlier call on
  // the same object.
  EXPECT_NE(r.out.find("--call 4:Door/Hinge:SetActive:false: no object \"Door/Hinge\" in the loaded scenes"), std::string::npos) << r.out;
  r = Tiltrun("--frames 3 --scene Start --call 1:Door:Fly" + prefs);
  EXPECT_EQ(r.code, 3);
  EXPECT_NE(r.out.find("--call 1:Door:Fly: object \"Door\" has no command \"Fly\""), std::string::npos) << r.out;
  // A call on the last frame still runs: frame 3 of 3 ends with code 0.
  r = Tiltrun("--frames 3 --scene Start --call 2:Door:SetActive:false --call 3:Floor:SetActive:true" + prefs);
  EXPECT_EQ(r.code, 0) << r.out;
  r = Tiltrun("--frames 3 --call x:Door:Fly" + prefs);
  EXPECT_EQ(r.code, 3);
  EXPECT_NE(r.out.find("--call x:Door:Fly: FRAME must be a frame number"), std::string::npos) << r.out;
}

TEST(App, PrintPrefsListsEveryKeyAndExits) {
  const std::string dir = TempPrefs("print");
  std::filesystem::create_directories(dir);
  // The keys are written out of order here, while the expected listing is sorted by key: f1,
  // musicVol, number.
  std::ofstream(dir + "/preferences.json")
      << R"({"musicVol": {"type": "float", "value": 0.5}, "number": {"type": "int", "value": 3}, "f1": {"type": "string", "value": "x"}})";
  // No frame count is given, so this returns only because printing ends the program.
  const Outcome r = Tiltrun("--print-prefs --prefs " + dir);
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out,
            "{\"key\":\"f1\",\"type\":\"string\",\"value\":\"x\"}\n"
            "{\"key\":\"musicVol\",\"type\":\"float\",\"value\":0.5}\n"
            "{\"key\":\"number\",\"type\":\"int\",\"value\":3}\n");
}

TEST(App, DamagedPrefsWarnAndTheGameStartsAnyway) {
  const std::string dir = TempPrefs("damaged");
  std::filesystem::create_directories(dir);
  // This is not valid JSON, so no entry can be read from it. The file is expected to be moved
  // aside under a numbered name, and the run still exits with 0.
  std::ofstream(dir + "/preferences.json") << "{oops";
  const Outcome r = Tiltrun("--frames 2 --scene Start --prefs " + dir);
  EXPECT_EQ(r.code, 0);
  EXPECT_NE(r.out.find("moved it to " + dir + "/preferences.damaged-1.json"), std::string::npos) << r.out;
  EXPECT_TRUE(std::filesystem::exists(dir + "/preferences.damaged-1.json"));
}

}  // namespace
