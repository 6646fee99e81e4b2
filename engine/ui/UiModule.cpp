// Joins the UI to the executable: the UI pass of every frame.
#include <memory>

#include "engine/core/AppModule.h"
#include "engine/ui/UiModule.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UiRenderer.h"

namespace engine {

namespace {

class UiModule final : public AppModule {
 public:
  bool Start(AppContext& ctx, std::string& error) override {
    Runtime::Get().services().Add<UiPass>();  // already there when the root added it
    return true;
  }
};


}  // namespace

std::unique_ptr<AppModule> MakeUiModule() { return std::make_unique<UiModule>(); }

}  // namespace engine
