// The preferences store in the executable: --prefs DIR, --print-prefs, saving at the
// end of changed frames and at exit.
#include <iostream>

#include <memory>

#include "engine/core/AppModule.h"
#include "engine/data/DataModules.h"
#include "engine/core/Runtime.h"
#include "engine/data/PlayerPrefs.h"

namespace engine {

namespace {
// Exit status for a run whose last save failed, used only when no other status was chosen.
constexpr int kExitNotSaved = 6;

class PrefsModule final : public AppModule {
 public:
  std::vector<OptionSpec> Options() const override {
    return {{"--prefs", "Folder of the preferences file (default: the user's data folder)", true, false, OptionChecks::NotEmpty("a folder")},
            {"--print-prefs", "Print every stored preference as a JSON line and exit", false, false}};
  }
  bool Start(AppContext& ctx, std::string& error) override {
    // Comes before the printout and the saver, because it decides which file both of them work on.
    PlayerPrefs::SetDirectory(ctx.Get("--prefs", PlayerPrefs::DefaultDirectory()));
    if (ctx.Has("--print-prefs")) {
      for (const Value& line : PlayerPrefs::Lines()) std::cout << line.dump(-1, ' ', false, Value::error_handler_t::replace) << "\n";
      std::cout.flush();
      // This path leaves before the saver is enabled and m_started is set, so printing the
      // preferences never writes them.
      ctx.exitNow = 0;
      return true;
    }
    Runtime::Get().services().Add<PrefsSaver>().enabled = true;
    m_started = true;
    return true;
  }
  void Finish(AppContext& ctx) override {
    Stop();
    if (m_lastSaveFailed) {
      std::cerr << "tiltrun: the settings and progress of this run could not be saved to " << PlayerPrefs::filePath() << "\n";
      // A negative exitNow means no status is set yet; one chosen earlier is kept.
      if (ctx.exitNow < 0) ctx.exitNow = kExitNotSaved;
    }
  }
  void Stop() override {
    // Clearing m_started afterwards makes a second Stop do nothing. Finish can therefore call it
    // again after an earlier Stop and still find that save's result in m_lastSaveFailed.
    if (m_started) m_lastSaveFailed = !PlayerPrefs::Save() || PlayerPrefs::saveFailing();
    m_started = false;
  }

 private:
  bool m_started = false;
  bool m_lastSaveFailed = false;
};

}  // namespace

std::unique_ptr<AppModule> MakePrefsModule() { return std::make_unique<PrefsModule>(); }

}  // namespace engine
