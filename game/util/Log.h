#pragma once
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
class Object;
}

namespace game::SceneQuery {

// Log lines decorated with their object's name and the time:
//   Log::Info(ball, "fell at {0}", 12.5)  ->  "[003.250] [Ball] fell at 12.5"
// With arguments the decorated text is the format: "{N}" is the N-th argument, "{{"
// and "}}" are braces, and a place with no argument stays as written.
struct Log {
  template <class... Args>
  static void Info(const engine::Object* context, const std::string& text, const Args&... args) {
    Write(engine::LogLevel::Info, context, text, {ToText(args)...});
  }
  template <class... Args>
  static void Warn(const engine::Object* context, const std::string& text, const Args&... args) {
    Write(engine::LogLevel::Warning, context, text, {ToText(args)...});
  }
  template <class... Args>
  static void Error(const engine::Object* context, const std::string& text, const Args&... args) {
    Write(engine::LogLevel::Error, context, text, {ToText(args)...});
  }

  // "[name] text" with the object's name (a component gives its object's).
  static std::string WithObjectName(const std::string& text, const engine::Object* context);
  // "[SSS.mmm] text": real seconds since the program started, three decimals.
  static std::string WithTimestamp(const std::string& text);
  // "[NNNNN] text": the frame count.
  static std::string WithFrame(const std::string& text);
  // WithObjectName, then WithTimestamp.
  static std::string ToLogString(const std::string& text, const engine::Object* context);

  static std::string Format(const std::string& format, const std::vector<std::string>& args);

 private:
  static void Write(engine::LogLevel level, const engine::Object* context, const std::string& text, const std::vector<std::string>& args);
  template <class T>
  static std::string ToText(const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::string>) {
      return std::string(value);
    } else {
      std::ostringstream out;
      out << value;
      return out.str();
    }
  }
};

}  // namespace game::SceneQuery
