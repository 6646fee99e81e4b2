// Joins the UI to the executable: the UI pass of every frame and the sample screen.
#include <memory>

#include "engine/core/AppModule.h"
#include "engine/ui/UiModule.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiSampleScene.h"

namespace engine {

namespace {

class UiModule final : public AppModule {
 public:
  bool Start(AppContext& ctx, std::string& error) override {
    UiRenderer::Install();
    UiSampleScene::Register(Runtime::Get());
    return true;
  }
};


}  // namespace

std::unique_ptr<AppModule> MakeUiModule() { return std::make_unique<UiModule>(); }

}  // namespace engine
