// The preferences store in the executable: --prefs DIR, --print-prefs, saving at the
// end of changed frames and at exit.
#include <iostream>

#include "app/lib/AppModule.h"
#include "engine/core/Runtime.h"
#include "engine/data/PlayerPrefs.h"

namespace engine {

namespace {
class PrefsModule final : public AppModule {
 public:
  int order() const override { return -90; }
  std::vector<OptionSpec> Options() const override {
    return {{"--prefs", "Folder of the preferences file (default: the user's data folder)", true, false},
            {"--print-prefs", "Print every stored preference as a JSON line and exit", false, false}};
  }
  bool Start(AppContext& ctx, std::string& error) override {
    PlayerPrefs::SetDirectory(ctx.Get("--prefs", PlayerPrefs::DefaultDirectory()));
    if (ctx.Has("--print-prefs")) {
      for (const Value& line : PlayerPrefs::Lines()) std::cout << line.dump(-1, ' ', false, Value::error_handler_t::replace) << "\n";
      std::cout.flush();
      ctx.exitNow = 0;
      return true;
    }
    PlayerPrefs::AttachTo(Runtime::Get());
    m_started = true;
    return true;
  }
  void Finish(AppContext&) override { Stop(); }
  void Stop() override {
    if (m_started) PlayerPrefs::Save();
  }

 private:
  bool m_started = false;
};

[[maybe_unused]] const bool registered = [] {
  RegisterAppModule("prefs", [] { return std::unique_ptr<AppModule>(new PrefsModule()); });
  return true;
}();
}  // namespace

}  // namespace engine
