#pragma once
// Compares what the tree writer makes of a template with a file written by hand: a
// writer that drops or renames a field fails here, where a write-read-write round trip
// would still agree with itself.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/data/JsonFile.h"
#include "engine/data/Resources.h"
#include "engine/data/TreeWriter.h"
#include "engine/render/Screenshot.h"
#include "tests/support/ScratchDir.h"

namespace writtentree {

// tests/fixtures/writer copied to a folder of this test's own (ctest runs tests side by
// side), plus the 2 x 2 texture "checker" the materials and images name.
struct WrittenTree : ::testing::Test {
  std::string dir = testsupport::ScratchDir("writtentree");
  engine::Runtime rt;

  void SetUp() override {
    namespace fs = std::filesystem;
    fs::remove_all(dir);
    fs::copy(std::string(TILTRUN_FIXTURES) + "/writer", dir, fs::copy_options::recursive);
    fs::create_directories(dir + "/textures");
    std::string error;
    const std::vector<uint8_t> pixels = {255, 255, 255, 255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 255};
    ASSERT_TRUE(engine::Screenshot::WritePng(dir + "/textures/checker.png", 2, 2, pixels, error)) << error;
    engine::Resources::SetRoot(dir);
  }
  void TearDown() override {
    engine::Resources::SetRoot("");
    std::filesystem::remove_all(dir);
  }

  // The template `name` as the writer writes it, against written/<name>.json.
  void ExpectWrittenAsByHand(const std::string& name) {
    SCOPED_TRACE(name);
    std::string error;
    const engine::GameObject* go = engine::Resources::LoadTemplate(name, &error);
    ASSERT_NE(go, nullptr) << error;
    const engine::Value written = engine::TreeWriter::WriteObject(*go);
    const engine::Value want = engine::JsonFile::Read(dir + "/written/" + name + ".json");
    ExpectSame(written, want, "as written by hand");

    // What the writer writes is a file the loader takes, and comes out the same again.
    std::ofstream(dir + "/templates/" + name + ".json") << written.dump(2);
    engine::Resources::SetRoot("");  // forgets the loaded template
    engine::Resources::SetRoot(dir);
    const engine::GameObject* again = engine::Resources::LoadTemplate(name, &error);
    ASSERT_NE(again, nullptr) << "the written file does not load: " << error;
    ExpectSame(engine::TreeWriter::WriteObject(*again), want, "read back and written again");
  }

  static void ExpectSame(const engine::Value& written, const engine::Value& want, const char* what) {
    EXPECT_EQ(written, want) << what << "; differences (a patch from the file to what was written):\n"
                             << engine::Value::diff(want, written).dump(2) << "\nwritten:\n"
                             << written.dump(2);
  }
};

}  // namespace writtentree
