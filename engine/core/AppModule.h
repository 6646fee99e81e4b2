#pragma once
// A module joins one engine or game service to the executable: it declares its
// command-line options and starts with the parsed values. The composition root
// (app/lib/Composition.cpp) lists the modules in start order; they stop in reverse.
#include <map>
#include <string>
#include <vector>

#include "engine/core/OptionChecks.h"

namespace engine {

struct OptionSpec {
  std::string name;  // "--screenshot"
  std::string help;
  bool takesValue = true;
  bool repeatable = false;
  // Run on each value by the command-line parser: a bad value is a bad option (exit 2).
  OptionCheck check;
};

struct AppContext {
  // Values given on the command line, by option name ("--frames" -> {"300"}); flags hold "".
  std::map<std::string, std::vector<std::string>> options;
  bool Has(const std::string& name) const { return options.count(name) != 0; }
  std::string Get(const std::string& name, const std::string& fallback = "") const {
    auto it = options.find(name);
    return it == options.end() || it->second.empty() ? fallback : it->second.back();
  }
  bool headless = false;
  std::string assetsDir;
  // Set by a module that ends the run early (for example --print-prefs); the exit code.
  int exitNow = -1;
  // A module may choose the first scene (used when --scene is not given) and a fixed
  // frame time (used when --fixed-frame-time is not given).
  std::string startScene;
  double frameTime = 0;
};

class AppModule {
 public:
  virtual ~AppModule() = default;
  virtual std::vector<OptionSpec> Options() const { return {}; }
  // Called before the first scene loads. Return false with `error` to stop the program.
  virtual bool Start(AppContext& ctx, std::string& error) { return true; }
  // Once after the last frame (screenshots, saving).
  virtual void Finish(AppContext& ctx) {}
  virtual void Stop() {}
};

}  // namespace engine
