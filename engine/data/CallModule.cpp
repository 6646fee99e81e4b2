// --call FRAME:OBJECT_PATH:COMMAND[:ARG]: calls a registered command on an object at a
// frame, for tests, level checks and bug reports.
#include <memory>

#include "engine/core/AppModule.h"
#include "engine/data/DataModules.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Service.h"
#include "engine/core/Trace.h"
#include "engine/data/CommandCall.h"

namespace engine {

namespace {

// Runs each call at its frame, after Update (and after the tweens of that frame).
class DueCalls final : public Service {
 public:
  void AfterUpdate() override {
    const long long frame = Runtime::Get().time().frameCount;
    for (auto& c : calls) {
      if (c.done || c.frame != frame) continue;
      c.done = true;
      std::string error;
      if (Trace::enabled()) Trace::Emit({{"event", "call"}, {"object", c.objectPath}, {"command", c.command}});
      if (!c.Run(error)) {
        Log::Error("--call " + c.text + ": " + error);
        failed = true;
        Runtime::Get().quitRequested = true;
      }
    }
  }
  std::vector<CommandCall> calls;
  bool failed = false;
};

class CallModule final : public AppModule {
 public:
  std::vector<OptionSpec> Options() const override {
    return {{"--call", "FRAME:OBJECT_PATH:COMMAND[:ARG] calls a command at that frame (repeatable)", true, true}};
  }
  bool Start(AppContext& ctx, std::string& error) override {
    auto it = ctx.options.find("--call");
    if (it == ctx.options.end()) return true;
    std::vector<CommandCall> calls;
    for (const std::string& text : it->second) {
      CommandCall c;
      if (!CommandCall::Parse(text, c, error)) return false;
      calls.push_back(c);
    }
    m_due = &Runtime::Get().services().Add<DueCalls>();
    m_due->calls = std::move(calls);
    return true;
  }
  void Finish(AppContext& ctx) override {
    if (!m_due) return;
    const long long frame = Runtime::Get().time().frameCount;
    // A call that never ran is a failed check, not a passing one.
    for (auto& c : m_due->calls)
      if (!c.done) {
        Log::Error("--call " + c.text + " never ran: the run ended at frame " + std::to_string(frame) + " (give --frames " +
                   std::to_string(c.frame) + " or more)");
        m_due->failed = true;
      }
    if (m_due->failed && ctx.exitNow < 0) ctx.exitNow = 3;
  }

 private:
  DueCalls* m_due = nullptr;  // owned by the runtime
};

}  // namespace

std::unique_ptr<AppModule> MakeCallModule() { return std::make_unique<CallModule>(); }

}  // namespace engine
