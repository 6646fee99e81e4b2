/*
 * Writes JSON lines to stdout while a process-wide flag is on, stamping each with the current
 * frame, or 0 without a runtime.
 */
#include "engine/core/Trace.h"

#include <cstdio>

#include "engine/core/Runtime.h"

namespace engine {

namespace {
bool g_trace = false;
}

bool Trace::enabled() { return g_trace; }
void Trace::setEnabled(bool v) { g_trace = v; }

void Trace::Emit(nlohmann::json line) {
  if (!g_trace) return;
  line["frame"] = Runtime::Exists() ? Runtime::Get().time().frameCount : 0;
  // Invalid UTF-8 is replaced, where dump would otherwise throw.
  const std::string s = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  std::fwrite(s.data(), 1, s.size(), stdout);
  std::fputc('\n', stdout);
}

}  // namespace engine
