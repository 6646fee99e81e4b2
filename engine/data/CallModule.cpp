// --call FRAME:OBJECT_PATH:COMMAND[:ARG]: calls a registered command on an object at a
// frame, for tests, level checks and bug reports.
#include <memory>

#include "engine/core/AppModule.h"
#include "engine/data/DataModules.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Trace.h"
#include "engine/data/CommandCall.h"

namespace engine {

namespace {
class CallModule final : public AppModule {
 public:
  std::vector<OptionSpec> Options() const override {
    return {{"--call", "FRAME:OBJECT_PATH:COMMAND[:ARG] calls a command at that frame (repeatable)", true, true}};
  }
  bool Start(AppContext& ctx, std::string& error) override {
    auto it = ctx.options.find("--call");
    if (it == ctx.options.end()) return true;
    for (const std::string& text : it->second) {
      CommandCall c;
      if (!CommandCall::Parse(text, c, error)) return false;
      m_calls.push_back(c);
    }
    Runtime::Get().AddHook(FramePhase::AfterUpdate, [this] { RunDue(); });
    return true;
  }
  void Finish(AppContext& ctx) override {
    const long long frame = Runtime::Get().time().frameCount;
    for (auto& c : m_calls)
      if (!c.done) Log::Warning("--call " + c.text + " never ran: the run ended at frame " + std::to_string(frame));
    if (m_failed) ctx.exitNow = 3;
  }

 private:
  void RunDue() {
    const long long frame = Runtime::Get().time().frameCount;
    for (auto& c : m_calls) {
      if (c.done || c.frame != frame) continue;
      c.done = true;
      std::string error;
      if (Trace::enabled()) Trace::Emit({{"event", "call"}, {"object", c.objectPath}, {"command", c.command}});
      if (!c.Run(error)) {
        Log::Error("--call " + c.text + ": " + error);
        m_failed = true;
        Runtime::Get().quitRequested = true;
      }
    }
  }
  std::vector<CommandCall> m_calls;
  bool m_failed = false;
};

}  // namespace

std::unique_ptr<AppModule> MakeCallModule() { return std::make_unique<CallModule>(); }

}  // namespace engine
