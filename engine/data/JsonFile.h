#pragma once
#include <string>

#include "engine/data/TypeInfo.h"

namespace engine {

// Reads the data files: JSON text with line numbers in parse errors and a nesting limit
// (so hostile files cannot exhaust the stack).
class JsonFile {
 public:
  static constexpr int kMaxDepth = 64;
  // Throws LoadError naming `file`.
  static Value Parse(const std::string& text, const std::string& file);
  static Value Read(const std::string& path);
  static bool Exists(const std::string& path);
};

}  // namespace engine
