#include "app/lib/EditorLaunch.h"

#include <iostream>

// The one place that knows whether this build carries the editor (it needs Dear ImGui,
// which the browser build has not).
#ifdef TILTRUN_WITH_EDITOR
#include "editor/EditorHost.h"
#endif

namespace app {

#ifdef TILTRUN_WITH_EDITOR
namespace {
class HostDriver final : public EditorDriver {
 public:
  explicit HostDriver(engine::Runtime& runtime) : host(runtime) {}
  void Frame(double dt) override { host.Frame(dt); }
  editor::EditorHost host;
};
}  // namespace

std::unique_ptr<EditorDriver> OpenEditor(engine::Runtime& runtime, const std::string& scene, const std::string& select,
                                         std::string& error) {
  auto driver = std::make_unique<HostDriver>(runtime);
  if (!driver->host.Open(scene, error)) return nullptr;
  if (!select.empty() && !driver->host.Select(select)) std::cerr << "tiltrun: --select: no object " << select << "\n";
  return driver;
}
#else
std::unique_ptr<EditorDriver> OpenEditor(engine::Runtime&, const std::string&, const std::string&, std::string& error) {
  error = "this build has no level editor (--editor needs the desktop build)";
  return nullptr;
}
#endif

}  // namespace app
