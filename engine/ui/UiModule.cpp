// Joins the UI to the executable: the UI pass of every frame, and the player's language.
#include <memory>

#include "engine/core/AppModule.h"
#include "engine/ui/UiModule.h"
#include "engine/core/Runtime.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UiRenderer.h"

namespace engine {

namespace {

class UiModule final : public AppModule {
 public:
  bool Start(AppContext& ctx, std::string& error) override {
    Runtime::Get().services().Add<UiPass>();  // already there when the root added it
    // The preferences are open by now (their module starts first).
    Localization::Use(Localization::Preferred(PlayerPrefs::GetString(Localization::kPrefsKey)));
    return true;
  }
};


}  // namespace

std::unique_ptr<AppModule> MakeUiModule() { return std::make_unique<UiModule>(); }

}  // namespace engine
