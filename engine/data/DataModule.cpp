// Starts the data layer in the executable: scene files through SceneManager, resources
// from the assets folder.
#include "app/lib/AppModule.h"
#include "engine/core/Runtime.h"
#include "engine/data/Resources.h"

namespace engine {

namespace {
class DataModule final : public AppModule {
 public:
  int order() const override { return -100; }
  bool Start(AppContext& ctx, std::string& error) override {
    Resources::SetRoot(ctx.assetsDir);
    Resources::InstallSceneResolver(Runtime::Get());
    return true;
  }
};

[[maybe_unused]] const bool registered = [] {
  RegisterAppModule("data", [] { return std::unique_ptr<AppModule>(new DataModule()); });
  return true;
}();
}  // namespace

}  // namespace engine
