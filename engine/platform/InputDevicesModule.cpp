// Joins input to the executable: the SDL event pump in windowed runs, and the scripted
// timeline of --input in any run.
#include <memory>

#include "engine/core/AppModule.h"
#include "engine/platform/PlatformModules.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputState.h"
#include "engine/platform/InputDevices.h"

namespace engine {

namespace {

// The pump runs first in PollInput, before scripted input (-50) and the state update (0).
constexpr int kPumpOrder = -100;

class InputDevicesModule : public AppModule {
 public:
  std::vector<OptionSpec> Options() const override {
    return {{"--input", "Play a JSON timeline of input events at given frames (see docs/ENGINE.md)"}};
  }

  bool Start(AppContext& ctx, std::string& error) override {
    Runtime& rt = Runtime::Get();
    InputState::Get().EnsureAttached();
    if (ctx.Has("--input")) {
      if (!m_script.Load(ctx.Get("--input"), error)) return false;
      m_script.Attach(rt);
    }
    if (!ctx.headless) {
      std::string why;
      if (m_sdl.Open(why))
        m_hook = rt.AddHook(FramePhase::PollInput, [this] { m_sdl.Pump(); }, kPumpOrder);
      else
        Log::Warning("No device input: " + why);
    }
    return true;
  }

  void Stop() override {
    m_script.Detach();
    if (m_hook && Runtime::Exists()) Runtime::Get().RemoveHook(m_hook);
    m_hook = 0;
    m_sdl.Close();
  }

 private:
  InputScript m_script;
  InputDevices m_sdl;
  int m_hook = 0;
};


}  // namespace

std::unique_ptr<AppModule> MakeInputDevicesModule() { return std::make_unique<InputDevicesModule>(); }
}  // namespace engine
