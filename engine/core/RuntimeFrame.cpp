// The frame: its order of phases, the fixed steps and the starts.
#include <exception>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

void Runtime::Frame(double realDelta) {
  // A held frame adds no time: waits and timers due later must not come due early.
  m_time.BeginFrame(simulationHeld ? 0 : realDelta);
  RunHooks(FramePhase::PollInput);
  if (simulationHeld) {
    const size_t n = m_components.size();
    for (size_t i = 0; i < n; ++i) {
      Component* c = m_components[i];
      if (c && c->isActiveAndEnabled() && c->runsInEditMode()) CallSafely(c, &Component::Update, "Update");
    }
    RunHooks(FramePhase::Render);
    RunHooks(FramePhase::EndOfFrame);
    ProcessDestroyQueue();
    ProcessLoads();
    Compact();
    return;
  }
  RunStarts();  // a component's first FixedUpdate also comes after its Start
  RunFixedSteps();
  RunStarts();
  CallOnLive(&Component::Update, "Update");
  m_routines.Run(WaitKind::Frame, m_time);
  RunTimers();
  RunHooks(FramePhase::AfterUpdate);
  CallOnLive(&Component::LateUpdate, "LateUpdate");
  RunHooks(FramePhase::Render);
  m_routines.Run(WaitKind::EndOfFrame, m_time);
  RunHooks(FramePhase::EndOfFrame);
  ProcessDestroyQueue();
  ProcessLoads();
  Compact();
}

void Runtime::RunFixedSteps() {
  auto& t = m_time;
  if (t.timeScale <= 0) return;
  t.AccumulateFixed();
  while (t.BeginFixedStep()) {
    CallOnLive(&Component::FixedUpdate, "FixedUpdate");
    RunHooks(FramePhase::PhysicsStep);
    m_routines.Run(WaitKind::FixedStep, t);
    RunHooks(FramePhase::AfterFixedStep);
    t.EndFixedStep();
    if (fixedStepEnded.Count() > 0) fixedStepEnded();
  }
}

void Runtime::QueueStart(Component* c) {
  if (c->m_started || c->m_startQueued) return;
  c->m_startQueued = true;
  m_startQueue.emplace_back(c);
}

void Runtime::RunStarts() {
  if (m_startQueue.empty()) return;
  auto queue = std::move(m_startQueue);
  m_startQueue.clear();
  for (auto& h : queue) {
    Component* c = h.get();
    if (!c) continue;
    c->m_startQueued = false;
    if (c->m_started || !c->isActiveAndEnabled()) continue;
    c->m_started = true;
    CallSafely(c, &Component::Start, "Start");
  }
}

void Runtime::CallOnLive(void (Component::*fn)(), const char* what) {
  // Components added during the pass wait for the next one (their Start comes first).
  const size_t n = m_frameComponents.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = m_frameComponents[i];
    if (c && c->m_started && c->isActiveAndEnabled()) CallSafely(c, fn, what);
  }
}

void Runtime::CallSafely(Component* c, void (Component::*fn)(), const char* what) {
  try {
    (c->*fn)();
  } catch (const std::exception& e) {
    Log::Error(std::string(what) + " failed: " + e.what(), c);
  } catch (...) {
    Log::Error(std::string(what) + " failed", c);
  }
}

}  // namespace engine
