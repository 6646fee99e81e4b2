/*
 * Turns each message into a LogEntry, prints it to stderr unless quiet, then hands it to the
 * registered sinks. All of it shares one process-wide state without a lock. LogCapture is built on
 * the same calls: it registers a sink that stores entries and silences stderr until it is
 * destroyed.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <map>

#include "engine/core/Object.h"

namespace engine {

namespace {
struct LogState {
  std::map<int, Log::Sink> sinks;
  int nextId = 1;
  bool quiet = false;
};
LogState& State() {
  // Built on first use, so logging from another file's static initializer finds it ready.
  static LogState s;
  return s;
}
}  // namespace

const char* Log::LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

void Log::Write(LogLevel level, const std::string& message, const Object* context) {
  // The path is taken as text now, so a stored entry stays readable after the context object is
  // gone.
  LogEntry e{level, message, context ? context->Path() : std::string()};
  auto& s = State();
  if (!s.quiet) {
    if (e.context.empty())
      std::fprintf(stderr, "[%s] %s\n", LevelName(level), message.c_str());
    else
      std::fprintf(stderr, "[%s] %s (%s)\n", LevelName(level), message.c_str(), e.context.c_str());
  }
  // Copy: a sink may remove itself.
  auto sinks = s.sinks;
  // Sinks run in id order. One removed by an earlier sink during this loop still gets this entry,
  // and one added during it does not.
  for (auto& [id, sink] : sinks) sink(e);
}

void Log::Info(const std::string& m, const Object* c) { Write(LogLevel::Info, m, c); }
void Log::Warning(const std::string& m, const Object* c) { Write(LogLevel::Warning, m, c); }
void Log::Error(const std::string& m, const Object* c) { Write(LogLevel::Error, m, c); }

int Log::AddSink(Sink sink) {
  auto& s = State();
  // Ids count up and are not reused after removal, so a late RemoveSink with an old id cannot drop
  // someone else's sink.
  int id = s.nextId++;
  s.sinks[id] = std::move(sink);
  return id;
}
void Log::RemoveSink(int id) { State().sinks.erase(id); }
void Log::SetQuiet(bool quiet) { State().quiet = quiet; }
bool Log::quiet() { return State().quiet; }

// The old quiet flag is read before it is overwritten. Nested captures must end in reverse order,
// or the wrong value is restored.
LogCapture::LogCapture() : m_wasQuiet(Log::quiet()) {
  m_sink = Log::AddSink([this](const LogEntry& e) { entries.push_back(e); });
  Log::SetQuiet(true);
}
LogCapture::~LogCapture() {
  // The sink holds a pointer to this capture, so it must go before `entries` does.
  Log::RemoveSink(m_sink);
  Log::SetQuiet(m_wasQuiet);
}
bool LogCapture::Contains(const std::string& text, LogLevel level) const {
  for (auto& e : entries)
    if (e.level == level && e.message.find(text) != std::string::npos) return true;
  return false;
}
bool LogCapture::Contains(const std::string& text) const {
  for (auto& e : entries)
    if (e.message.find(text) != std::string::npos) return true;
  return false;
}
int LogCapture::Count(LogLevel level) const {
  int n = 0;
  for (auto& e : entries) n += e.level == level;
  return n;
}

}  // namespace engine
