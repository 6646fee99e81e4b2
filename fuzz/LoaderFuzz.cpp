// The scene, template and resource loader on any text. The first byte picks what the rest
// is read as; the data layer's test types give it every kind of field, and the fixture
// folder gives templates and resources to refer to. A fault is a LoadError, never more.
#include <cstdint>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/data/DataTypes.h"
#include "engine/data/JsonFile.h"
#include "engine/data/LoadError.h"
#include "engine/data/Resources.h"
#include "engine/data/TreeLoader.h"
#include "tests/engine/data/TestTypes.h"

using namespace engine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // One runtime for the whole run (a new one per input would cost more than the load);
  // the frame after each input finishes off what the loader destroyed.
  static Runtime& rt = [] () -> Runtime& {
    RegisterAllDataTypes();
    auto* r = new Runtime;
    Resources::SetRoot(TILTRUN_FUZZ_ASSETS);
    Resources::InstallSceneResolver(*r);
    return *r;
  }();
  if (size == 0) return 0;
  const int mode = data[0] % 3;
  try {
    const Value doc = JsonFile::Parse(std::string(reinterpret_cast<const char*>(data) + 1, size - 1), "fuzz.json");
    // As a load builds: nothing wakes until the whole file is read.
    struct Build {
      Runtime& rt;
      explicit Build(Runtime& r) : rt(r) { rt.BeginBuild(); }
      ~Build() { rt.EndBuild(); }
    } build(rt);
    TreeLoader loader("fuzz.json");
    if (mode == 0) {
      loader.BuildScene(doc);
    } else if (mode == 1) {
      loader.BuildTemplate(doc, "Fuzz");
    } else {
      datatest::LevelSettings asset;
      loader.ReadAsset(doc, asset);
    }
    loader.Finish();
  } catch (const LoadError&) {
  }
  rt.Frame(1.0 / 60.0);
  return 0;
}
