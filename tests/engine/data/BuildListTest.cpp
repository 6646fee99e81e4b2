// The build list (build.json) has one reader, shared by the executable and the loader:
// a bad list is refused whole, in one line naming the file and the field.
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include "engine/data/Resources.h"
#include "tests/support/ScratchDir.h"

using namespace engine;

namespace {

std::string Scratch(const std::string& name) {
  return testsupport::ScratchDir("buildlist-" + name);
}

struct Case {
  const char* what;
  const char* text;
  const char* error;  // after "<dir>/build.json"
};
const Case kBad[] = {
    {"broken JSON", "{\"scenes\": [\"Menu\",]}", ":1:20: broken JSON: syntax error while parsing value - unexpected ']'; expected '[', '{', or a literal"},
    {"not an object", "[\"Menu\"]", ": a build list holds {\"scenes\": [...]}, not [\"Menu\"]"},
    {"no scenes", "{}", ": field \"scenes\": missing: a list of scene names, index 0 first"},
    {"misspelt key", "{\"scene\": [\"Menu\"]}", ": field \"scene\": unknown key (a build list holds \"scenes\")"},
    {"scenes not a list", "{\"scenes\": \"Menu\"}", ": field \"scenes\": expected a list of scene names, got \"Menu\""},
    {"a number in the list", "{\"scenes\": [\"Menu\", 2]}", ": field \"scenes\": expected scene names, got 2"},
    {"an empty name", "{\"scenes\": [\"Menu\", \"\"]}", ": field \"scenes\": expected scene names, got \"\""},
    {"an empty list", "{\"scenes\": []}", ": field \"scenes\": empty: list at least one scene (index 0 is the one the game opens)"},
};

TEST(BuildList, BadListsAreRefusedWithOneLine) {
  for (const Case& c : kBad) {
    const std::string dir = Scratch("bad");
    std::ofstream(dir + "/build.json") << c.text;
    std::vector<std::string> list{"Kept"};
    std::string error;
    EXPECT_FALSE(Resources::ReadBuildList(dir, list, error)) << c.what;
    EXPECT_EQ(error, dir + "/build.json" + c.error) << c.what;
    EXPECT_EQ(list, std::vector<std::string>{"Kept"}) << c.what << ": a refused list adds nothing";
  }
}

TEST(BuildList, GoodAndMissingLists) {
  const struct {
    const char* what;
    const char* text;  // null: no file
    std::vector<std::string> scenes;
  } cases[] = {
      {"no file", nullptr, {}},
      {"two scenes in order", "{\"scenes\": [\"Menu\", \"f1\"]}", {"Menu", "f1"}},
  };
  for (auto& c : cases) {
    const std::string dir = Scratch("good");
    if (c.text) std::ofstream(dir + "/build.json") << c.text;
    std::vector<std::string> list;
    std::string error;
    EXPECT_TRUE(Resources::ReadBuildList(dir, list, error)) << c.what << ": " << error;
    EXPECT_EQ(list, c.scenes) << c.what;
  }
  // The shipped list starts at the menu.
  std::vector<std::string> shipped;
  std::string error;
  ASSERT_TRUE(Resources::ReadBuildList(std::string(TILTRUN_SOURCE_DIR) + "/assets", shipped, error)) << error;
  EXPECT_EQ(shipped, (std::vector<std::string>{"Menu", "f1", "Splash", "menufree", "load", "free"}));
}

// The executable reads the list through the same reader: same line, exit code 3. A folder
// given by --assets with no list at all is refused too (no silent empty scene).
TEST(BuildList, TheExecutableSaysTheSameLine) {
  const Case missing{"no build list", nullptr, ": missing: an assets folder lists its scenes there ({\"scenes\": [...]}, index 0 opens first)"};
  for (const Case& c : {kBad[1], kBad[5], kBad[7], missing}) {
    const std::string dir = Scratch("app");
    if (c.text) std::ofstream(dir + "/build.json") << c.text;
    const std::string cmd = std::string(TILTRUN_BINARY) + " --headless --frames 1 --prefs " + dir + "/prefs --assets " + dir + " 2>&1";
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
    const int status = pclose(p);
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 3) << c.what;
    EXPECT_EQ(out, "tiltrun: " + dir + "/build.json" + c.error + "\n") << c.what;
  }
}

}  // namespace
