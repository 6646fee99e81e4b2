#pragma once
#include <memory>
#include <string>

namespace engine {
class Runtime;
}

namespace app {

// The level editor as the run sees it: something that drives the frames instead of the
// runtime. Builds without the editor (the browser's) answer with a clear line.
class EditorDriver {
 public:
  virtual ~EditorDriver() = default;
  virtual void Frame(double dt) = 0;
};

// Opens `scene` in the level editor, selecting `select` when given (a missing object is
// reported on stderr, the editor still opens). Null with `error` set when it cannot.
std::unique_ptr<EditorDriver> OpenEditor(engine::Runtime& runtime, const std::string& scene, const std::string& select,
                                         std::string& error);

}  // namespace app
