// The --input timeline reader on any text, then a few frames of playing what it kept.
#include <cstdint>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/data/JsonFile.h"
#include "engine/data/LoadError.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputState.h"

using namespace engine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Value doc;
  try {
    doc = JsonFile::Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json");
  } catch (const LoadError&) {
    return 0;
  }
  InputScript script;
  std::string error;
  if (!script.Parse(doc, "fuzz.json", error)) return 0;
  Runtime rt;
  script.Attach(rt);
  for (int frame = 0; frame < 4; ++frame) rt.Frame(1.0 / 60.0);
  script.Detach();
  return 0;
}
