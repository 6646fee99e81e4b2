// Files a level designer gets wrong: each is refused whole with one line naming the
// file, the object and the field. Then random damage to good files (fuzzing).
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>

#include <gtest/gtest.h>

#include "TestTypes.h"
#include "engine/core/Objects.h"
#include "engine/core/Runtime.h"
#include "engine/data/Resources.h"
#include "tests/support/ScratchDir.h"

using namespace engine;

namespace {

const std::string kAssets = std::string(TILTRUN_FIXTURES) + "/data/assets";

// A scratch assets folder sharing the fixture templates and resources.
struct Scratch {
  // One folder per test: ctest runs them side by side.
  std::string dir = testsupport::ScratchDir("badfiles");
  // Starts with an empty scenes folder and a copy of the fixture templates and resources, so a
  // test can add broken files beside good ones without touching the fixtures. Only the direct
  // entries of the two folders are copied, and each must be a plain file.
  Scratch() {
    // Files left by an earlier run would make copy_file fail, as it does not overwrite by default.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir + "/scenes");
    std::filesystem::create_directories(dir + "/templates");
    std::filesystem::create_directories(dir + "/resources");
    for (const char* sub : {"templates", "resources"})
      for (auto& e : std::filesystem::directory_iterator(kAssets + "/" + sub))
        std::filesystem::copy_file(e.path(), dir + "/" + sub + "/" + e.path().filename().string());
  }
  // Replaces the whole file, which lets a test reuse one name for many texts. The stream is a
  // temporary and closes at the end of the statement, so the text is on disk before the loader
  // reads it. The folder must already exist.
  void Write(const std::string& rel, const std::string& text) const { std::ofstream(dir + "/" + rel) << text; }
};

// Loads every template of the fixtures: what stays in the dormant scene legitimately.
size_t LoadedTemplates() {
  // Needs a live Runtime and a root that holds these three templates.
  for (const char* t : {"Crate", "Stack", "Popup"}) EXPECT_NE(Resources::LoadTemplate(t), nullptr);
  // Loaded templates are kept as root objects of the dormant scene. Loading them up front gives a
  // steady count: otherwise the first case that places a Crate would raise it and look like a
  // leak.
  return Runtime::Get().RootTransforms(Runtime::Get().dormantScene()).size();
}

// Writes each text to the same scene file, tries to load it and compares the complete error.
// Afterwards the dormant scene must hold as many roots as before, so a file refused halfway
// through leaves nothing behind.
TEST(BadFiles, EachIsRefusedWithItsExactError) {
  struct Case {
    const char* what;
    const char* text;
    const char* error;  // after "<dir>/scenes/bad.json"; @ stands for <dir>
  } cases[] = {
      {"broken JSON", "{\"objects\": [\n  {\"name\": \"A\",}\n]}",
       ":2:16: broken JSON: syntax error while parsing object key - unexpected '}'; expected string literal"},
      {"not an object", "[1, 2]", ": a scene file holds {\"objects\": [...]}, not [1,2]"},
      {"unknown top key", "{\"objects\": [], \"lights\": 1}", ": field \"lights\": unknown key (a scene file holds \"objects\")"},
      {"unknown object key", "{\"objects\": [{\"name\": \"A\", \"colour\": 1}]}", ": object \"A\", field \"colour\": unknown key"},
      {"unknown type", "{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Nope\"}]}]}",
       ": object \"A\", field \"components[0].type\": unknown component type \"Nope\""},
      {"transform as component", "{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Transform\"}]}]}",
       ": object \"A\", field \"components[0].type\": every object has a Transform: set \"transform\" on the object instead"},
      {"asset as component", "{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"LevelSettings\"}]}]}",
       ": object \"A\", field \"components[0].type\": \"LevelSettings\" is not a component"},
      {"unknown field", "{\"objects\": [{\"name\": \"A\", \"children\": [{\"name\": \"B\", \"components\": [{\"type\": \"FastMover\", \"fields\": {\"sped\": 1}}]}]}]}",
       ": object \"A/B\", field \"FastMover.sped\": unknown field (fields of FastMover: speed, count, big, label, flag, offset, target, tint, spin, mode, modes, path, buddy, other, settings, prefab, onArrive, boost)"},
      {"wrong value type", "{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Mover\", \"fields\": {\"count\": \"four\"}}]}]}",
       ": object \"A\", field \"Mover.count\": expected a whole number, got \"four\""},
      {"bad list element", "{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Mover\", \"fields\": {\"path\": [[0,0,0], [1,1]]}}]}]}",
       ": object \"A\", field \"Mover.path[1]\": expected [x, y, z], got [1,1]"},
      {"bad enum name", "{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Mover\", \"fields\": {\"mode\": \"Joystick\"}}]}]}",
       ": object \"A\", field \"Mover.mode\": unknown ControlMode name \"Joystick\" (one of: Analogic, Tilt, Keyboard)"},
      {"unknown object", "{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Mover\", \"fields\": {\"buddy\": {\"$ref\": \"A/Nope\"}}}]}]}",
       ": object \"A\", field \"Mover.buddy\": no object \"A/Nope\" in this file"},
      {"missing component", "{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Mover\", \"fields\": {\"other\": {\"$ref\": \"B\"}}}]}, {\"name\": \"B\"}]}",
       ": object \"A\", field \"Mover.other\": object \"B\" has no Mover"},
      {"unknown resource", "{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Mover\", \"fields\": {\"settings\": \"Level9\"}}]}]}",
       ": object \"A\", field \"Mover.settings\": no resource \"Level9\" (looked for @/resources/Level9.json) (an object of the scene is written {\"$ref\": \"Level9\"})"},
      {"unknown template", "{\"objects\": [{\"template\": \"Barrel\"}]}",
       ": object \"Barrel\", field \"template\": no template \"Barrel\" (looked for @/templates/Barrel.json and @/resources/Barrel.json)"},
      {"override of a missing child", "{\"objects\": [{\"template\": \"Crate\", \"overrides\": {\"children\": {\"Top\": {\"active\": false}}}}]}",
       ": object \"Crate\", field \"overrides.children.Top\": the template has no child \"Top\""},
      {"override of a missing component", "{\"objects\": [{\"template\": \"Crate\", \"overrides\": {\"components\": {\"FastMover\": {}}}}]}",
       ": object \"Crate\", field \"overrides.components.FastMover\": the object has no component \"FastMover\""},
      {"overrides without template", "{\"objects\": [{\"name\": \"A\", \"overrides\": {}}]}",
       ": object \"A\", field \"overrides\": overrides need a \"template\" to apply to"},
      {"unknown command", "{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Mover\", \"fields\": {\"onArrive\": [{\"target\": \"A\", \"type\": \"Mover\", \"command\": \"Jump\"}]}}]}]}",
       ": object \"A\", field \"Mover.onArrive[0]\": unknown command \"Jump\" on Mover"},
      {"wired argument of the wrong type", "{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Mover\", \"fields\": {\"onArrive\": [{\"target\": \"A\", \"command\": \"SetActive\", \"argument\": \"yes\"}]}}]}]}",
       ": object \"A\", field \"Mover.onArrive[0]\": argument of \"SetActive\": expected true or false, got \"yes\""},
      {"wired target missing", "{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Mover\", \"fields\": {\"onArrive\": [{\"target\": \"Z\", \"command\": \"Destroy\"}]}}]}]}",
       ": object \"A\", field \"Mover.onArrive\": no object \"Z\" in this file"},
      {"layer out of range", "{\"objects\": [{\"name\": \"A\", \"layer\": 40}]}", ": object \"A\", field \"layer\": expected a layer number 0 to 31, got 40"},
      {"bad rotation", "{\"objects\": [{\"name\": \"A\", \"transform\": {\"rotation\": [0, 0]}}]}",
       ": object \"A\", field \"transform.rotation\": expected [x, y, z], got [0,0]"},
      {"too deep", "{\"objects\": [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]}",
       ":1:76: broken JSON: nested deeper than 64 levels"},
  };
  Runtime rt;
  Scratch s;
  Resources::SetRoot(s.dir);
  // No builder is registered for "bad", so the resolver is what leads from that name to
  // scenes/bad.json below the root.
  Resources::InstallSceneResolver(rt);
  // Counted after the root is set, because the templates are read from the scratch folder, and
  // before the first case, because each case is measured against it.
  const size_t templates = LoadedTemplates();
  for (const Case& c : cases) {
    s.Write("scenes/bad.json", c.text);
    std::string error;
    EXPECT_FALSE(rt.LoadNow("bad", &error)) << c.what;
    std::string expected = s.dir + "/scenes/bad.json" + c.error;
    // A loop, because one message can hold several marks: the unknown template names two places it
    // was looked for.
    for (size_t at; (at = expected.find('@')) != std::string::npos;) expected.replace(at, 1, s.dir);
    EXPECT_EQ(error, expected) << c.what;
    // Guards the table itself: an expected text with a line break could match the error and still
    // break the one-line rule.
    EXPECT_EQ(error.find('\n'), std::string::npos) << c.what;
    EXPECT_EQ(rt.RootTransforms(rt.dormantScene()).size(), templates) << c.what << ": the refused file left objects behind";
  }
  // The root is shared by the whole process, so it is pointed back at the fixtures for the tests
  // that follow.
  Resources::SetRoot(kAssets);
}

// Loads templates and resources directly, without a scene, so each error must begin with the file
// that holds the mistake. No scene resolver is needed here.
TEST(BadFiles, TemplatesAndResourcesNameTheirOwnFile) {
  Runtime rt;
  Scratch s;
  // The child has no name of its own and takes that of its template, which gives the object path
  // "Loop/Loop". The chain in brackets in the error shows how the template came back to itself.
  s.Write("templates/Loop.json", "{\"children\": [{\"template\": \"Loop\"}]}");
  s.Write("resources/BadLevel.json", "{\"type\": \"LevelSettings\", \"fields\": {\"bonusTime\": \"long\"}}");
  s.Write("resources/Typo.json", "{\"type\": \"LevelSetting\"}");
  s.Write("templates/Named.json", "{\"name\": \"Other\"}");
  Resources::SetRoot(s.dir);
  // One string serves all the loads. The exact comparisons also prove that each failure replaces
  // the earlier text instead of adding to it.
  std::string error;
  EXPECT_EQ(Resources::LoadTemplate("Loop", &error), nullptr);
  EXPECT_EQ(error, s.dir + "/templates/Loop.json: object \"Loop/Loop\", field \"template\": template \"Loop\" places itself (Loop > Loop)");
  EXPECT_EQ(Resources::LoadAsset("BadLevel", &error), nullptr);
  EXPECT_EQ(error, s.dir + "/resources/BadLevel.json: field \"LevelSettings.bonusTime\": expected a number, got \"long\"");
  EXPECT_EQ(Resources::LoadAsset("Typo", &error), nullptr);
  EXPECT_EQ(error, s.dir + "/resources/Typo.json: field \"type\": unknown resource type \"LevelSetting\"");
  EXPECT_EQ(Resources::LoadTemplate("Named", &error), nullptr);
  EXPECT_EQ(error, s.dir + "/templates/Named.json: object \"Named\", field \"name\": the root of a template is named after its file (\"Named\"), got \"Other\"");
  // Crate exists as a template but not as a resource, and LoadAsset looks only among the
  // resources. There is no file to blame, so the message starts without a path.
  EXPECT_EQ(Resources::LoadAsset("Crate", &error), nullptr);
  EXPECT_EQ(error, "no resource \"Crate\" (looked for " + s.dir + "/resources/Crate.json)");
  // Loop and Named were refused while being loaded, and no good template was loaded in this test,
  // so the dormant scene must be empty.
  EXPECT_EQ(rt.RootTransforms(rt.dormantScene()).size(), 0u);
  Resources::SetRoot(kAssets);
}

// Random damage to good files: byte flips, cuts, insertions of JSON punctuation and
// swapped values. Every outcome must be a clean load or one line naming the file.
TEST(BadFiles, RandomDamageNeverCrashesAndAlwaysNamesTheFile) {
  Runtime rt;
  Scratch s;
  Resources::SetRoot(s.dir);
  Resources::InstallSceneResolver(rt);
  // The damaged scene may still place good templates; loading them beforehand keeps that from
  // changing the count.
  const size_t templates = LoadedTemplates();
  std::string base;
  {
    std::ifstream in(kAssets + "/scenes/Basic.json");
    base.assign(std::istreambuf_iterator<char>(in), {});
  }
  // The seed is fixed and the numbers are taken straight from the generator, whose sequence the
  // C++ standard defines. The same damage comes up in every run, so a failing round can be
  // repeated by its number.
  std::mt19937 rng(1234);
  // Besides punctuation and keywords, the list has values at the edges: -1e309 is too large for a
  // double, 1e40 fits a double but not a float, the escape stands for a null character, and the
  // last entry is a byte that valid UTF-8 never contains.
  const std::string tokens[] = {"{", "}", "[", "]", ",", ":", "\"", "null", "true", "-1e309", "1e40", "\"$ref\"", "\"Crate\"", "0.5",
                                "\"#zz\"", "\"type\"", "\"template\"", "\\u0000", "\xff"};
  int loaded = 0, refused = 0;
  for (int round = 0; round < 1000; ++round) {
    // Each round starts again from the good file, so damage does not pile up and a round never has
    // more than four edits.
    std::string text = base;
    const int edits = 1 + static_cast<int>(rng() % 4);
    // A cut at position 0 empties the text, and a remainder by a size of zero is undefined, so the
    // edits stop there.
    for (int e = 0; e < edits && !text.empty(); ++e) {
      const size_t at = rng() % text.size();
      switch (rng() % 4) {
        case 0: text[at] = static_cast<char>(rng() % 256); break;
        // Removes one to eight bytes; near the end erase simply stops at the last one.
        case 1: text.erase(at, 1 + rng() % 8); break;
        case 2: text.insert(at, tokens[rng() % std::size(tokens)]); break;
        case 3: text.resize(at); break;
      }
    }
    s.Write("scenes/fuzz.json", text);
    std::string error;
    // A damaged file that still loads is a valid outcome: the byte may have changed inside a name
    // or a number, or been replaced by itself. Nothing more is checked for it.
    if (rt.LoadNow("fuzz", &error)) {
      ++loaded;
      continue;
    }
    ++refused;
    // With 0 as the position, rfind tests only whether the error begins with the folder. Just the
    // folder is required, not fuzz.json itself. An assertion ends the test at the first bad round,
    // so fuzz.json is not overwritten by later ones.
    ASSERT_EQ(error.rfind(s.dir, 0), 0u) << "round " << round << ": " << error;
    ASSERT_EQ(error.find('\n'), std::string::npos) << "round " << round;
    ASSERT_EQ(rt.RootTransforms(rt.dormantScene()).size(), templates) << "round " << round << ": " << error;
  }
  std::cout << "fuzz: " << loaded << " damaged files still loaded, " << refused << " refused cleanly\n";
  // Both outcomes must occur. If no file were refused, the damage would not be reaching the
  // loader; if none loaded, the loader might be refusing everything, even the undamaged scene.
  EXPECT_GT(refused, 0);
  EXPECT_GT(loaded, 0);  // some damage lands in harmless places
  Resources::SetRoot(kAssets);
}

}  // namespace
