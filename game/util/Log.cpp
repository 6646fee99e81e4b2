/*
 * Decorates a line with its object's name and the time, fills the numbered places from the
 * arguments and passes the result to the engine's log. The time is added last and so stands first.
 * Arguments arrive already turned into text, so a place only selects one of them.
 */
#include "game/util/Log.h"

#include <cstdio>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace game::SceneQuery {

namespace {
std::string NameOf(const engine::Object* o) {
  if (!o) return "null";
  if (auto* go = dynamic_cast<const engine::GameObject*>(o)) return go->name;
  if (auto* c = dynamic_cast<const engine::Component*>(o)) return c->gameObject() ? c->gameObject()->name : "null";
  return o->Path();
}
}  // namespace

std::string Log::WithObjectName(const std::string& text, const engine::Object* context) { return "[" + NameOf(context) + "] " + text; }

std::string Log::WithTimestamp(const std::string& text) {
  // Without a runtime the time is given as 0, so a line can still be built before the engine
  // starts or after it ends.
  const double t = engine::Runtime::Exists() ? engine::Time::realtimeSinceStartup() : 0.0;
  char buf[32];
  // The width of 7 covers the point and decimals too: 3.25 is padded to 003.250.
  std::snprintf(buf, sizeof buf, "[%07.3f] ", t);
  return buf + text;
}

std::string Log::WithFrame(const std::string& text) {
  const long long f = engine::Runtime::Exists() ? engine::Time::frameCount() : 0;
  char buf[32];
  std::snprintf(buf, sizeof buf, "[%05lld] ", f);
  return buf + text;
}

std::string Log::ToLogString(const std::string& text, const engine::Object* context) {
  return WithTimestamp(WithObjectName(text, context));
}

std::string Log::Format(const std::string& format, const std::vector<std::string>& args) {
  std::string out;
  for (size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    // Doubled braces are taken before places, so "{{0}}" comes out as the literal text "{0}".
    if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
      out += c;
      ++i;
      continue;
    }
    if (c == '{') {
      const size_t close = format.find('}', i);
      size_t digits = i + 1;
      while (digits < format.size() && format[digits] >= '0' && format[digits] <= '9') ++digits;
      // A closing brace after i means the digit scan stopped at or before it, so format[digits] is
      // in range. Six digits at most keep stoul from overflowing. Whatever follows a colon is
      // skipped: "{0:F2}" inserts argument 0 unchanged.
      if (close != std::string::npos && digits > i + 1 && digits - i - 1 <= 6 && (format[digits] == '}' || format[digits] == ':')) {
        const size_t index = std::stoul(format.substr(i + 1, digits - i - 1));
        if (index < args.size()) {
          out += args[index];
          i = close;
          continue;
        }
      }
    }
    out += c;
  }
  return out;
}

void Log::Write(engine::LogLevel level, const engine::Object* context, const std::string& text, const std::vector<std::string>& args) {
  const std::string decorated = ToLogString(text, context);
  engine::Log::Write(level, args.empty() ? decorated : Format(decorated, args), context);
}

}  // namespace game::SceneQuery
