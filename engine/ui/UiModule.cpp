// Joins the UI to the executable: the UI pass of every frame and the sample screen.
#include "app/lib/AppModule.h"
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

const bool registered = [] {
  RegisterAppModule("ui", [] { return std::make_unique<UiModule>(); });
  return true;
}();

}  // namespace

}  // namespace engine
