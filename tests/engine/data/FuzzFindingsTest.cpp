// Inputs the fuzz targets (fuzz/) found, kept as cases: each once escaped the loader as
// something other than a LoadError.
#include <gtest/gtest.h>

#include "TestTypes.h"
#include "engine/core/Runtime.h"
#include "engine/data/LoadError.h"
#include "engine/data/TreeLoader.h"

using namespace engine;

namespace {

TEST(FuzzFindings, AResourceThatIsNotAnObjectIsALoadError) {
  Runtime rt;
  for (const Value& doc : {Value(11), Value::array({1, 2}), Value("text"), Value(nullptr)}) {
    SCOPED_TRACE(doc.dump());
    TreeLoader loader("fuzz.json");
    datatest::LevelSettings asset;
    EXPECT_THROW(loader.ReadAsset(doc, asset), LoadError);
  }
}

}  // namespace
