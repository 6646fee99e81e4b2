#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Object;

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

struct LogEntry {
  LogLevel level;
  std::string message;
  std::string context;  // path of the context object, empty when there is none
};

// The engine log. Lines go to stderr (unless quiet) and to every sink.
class Log {
 public:
  static void Info(const std::string& message, const Object* context = nullptr);
  static void Warning(const std::string& message, const Object* context = nullptr);
  static void Error(const std::string& message, const Object* context = nullptr);
  static void Write(LogLevel level, const std::string& message, const Object* context = nullptr);

  using Sink = std::function<void(const LogEntry&)>;
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
  // Stops printing to stderr (the --trace mode and tests print their own way).
  static void SetQuiet(bool quiet);
  static bool quiet();
  static const char* LevelName(LogLevel level);
};

// Collects what is logged while it lives; tests read `entries`.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogEntry> entries;
  bool Contains(const std::string& text, LogLevel level) const;
  bool Contains(const std::string& text) const;
  int Count(LogLevel level) const;
  void Clear() { entries.clear(); }

 private:
  int m_sink;
  bool m_wasQuiet;
};

}  // namespace engine
