// Starts the data layer in the executable: scene files through SceneManager, resources
// from the assets folder.
#include <memory>

#include "engine/core/AppModule.h"
#include "engine/data/DataModules.h"
#include "engine/core/Runtime.h"
#include "engine/data/Resources.h"

namespace engine {

namespace {
class DataModule final : public AppModule {
 public:
  bool Start(AppContext& ctx, std::string& error) override {
    Resources::SetRoot(ctx.assetsDir);
    Resources::InstallSceneResolver(Runtime::Get());
    return true;
  }
};

}  // namespace

std::unique_ptr<AppModule> MakeDataModule() { return std::make_unique<DataModule>(); }

}  // namespace engine
