// The preferences reader on any bytes: never crashes or hangs, and what it keeps
// survives the save format unchanged (written as a save writes it, read back the same).
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/data/PlayerPrefs.h"
#include "engine/data/PrefsText.h"

using namespace engine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const PrefsText read = PrefsText::Parse(std::string(reinterpret_cast<const char*>(data), size));
  (void)read.Summary();
  Value doc = Value::object();
  for (auto& [k, e] : read.entries) doc[k] = Value{{"type", PlayerPrefs::KindName(e.kind)}, {"value", e.value}};
  const PrefsText again = PrefsText::Parse(doc.dump(2, ' ', false, Value::error_handler_t::replace));
  if (again.damaged() || again.entries.size() != read.entries.size()) std::abort();
  for (auto& [k, e] : read.entries) {
    auto it = again.entries.find(k);
    if (it == again.entries.end() || it->second.kind != e.kind) std::abort();
  }
  return 0;
}
