#pragma once
#include <nlohmann/json.hpp>

namespace engine {

// Machine-readable run trace (--trace): one JSON object a line on stdout.
struct Trace {
  static bool enabled();
  static void setEnabled(bool v);
  // Adds "frame" and writes the line when tracing is on.
  static void Emit(nlohmann::json line);
};

}  // namespace engine
