#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/data/PlayerPrefs.h"

namespace engine {

// Reads the text of a preferences file, keeping every good entry: a bad entry is dropped
// on its own, and a file cut short keeps the entries complete before the cut. Never
// throws; nesting deeper than any entry needs stops the read there.
struct PrefsText {
  std::map<std::string, PlayerPrefs::Entry> entries;
  // One reason per dropped entry: key "a": int value 2.5 is not a whole number ...
  std::vector<std::string> dropped;
  // Set when the text as a whole is damaged (broken JSON, not an object, too deep).
  std::string broken;
  bool damaged() const { return !broken.empty() || !dropped.empty(); }
  // One line for a warning: what was wrong, naming the first few dropped keys.
  std::string Summary() const;

  static PrefsText Parse(const std::string& text);
  // Checks one entry {"type": ..., "value": ...}; false with the reason.
  static bool ReadEntry(const Value& e, PlayerPrefs::Entry& out, std::string& why);
};

}  // namespace engine
