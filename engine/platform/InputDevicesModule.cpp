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

class InputDevicesModule : public AppModule {
 public:
  std::vector<OptionSpec> Options() const override {
    return {{"--input", "Play a JSON timeline of input events at given frames (see docs/ENGINE.md)"}};
  }

  bool Start(AppContext& ctx, std::string& error) override {
    Runtime& rt = Runtime::Get();
    InputState& input = InputState::Get();
    // Sources feed in the order added: device events first, then the scripted timeline.
    if (!ctx.headless) {
      std::string why;
      if (m_sdl.Open(why))
        input.AddSource(m_sdl);
      else
        Log::Warning("No device input: " + why);
    }
    if (ctx.Has("--input")) {
      if (!m_script.Load(ctx.Get("--input"), error)) return false;
      m_script.Attach(rt);
    }
    return true;
  }

  void Stop() override {
    m_script.Detach();
    if (InputState* s = m_sdl.attachedTo()) s->RemoveSource(m_sdl);
    m_sdl.Close();
  }

 private:
  InputScript m_script;
  InputDevices m_sdl;
};


}  // namespace

std::unique_ptr<AppModule> MakeInputDevicesModule() { return std::make_unique<InputDevicesModule>(); }
}  // namespace engine
