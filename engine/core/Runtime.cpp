#include "engine/core/Runtime.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
Runtime* g_current = nullptr;
}

Runtime::Runtime() : m_previous(g_current) { g_current = this; }

Runtime::~Runtime() {
  // Tear down every object with its callbacks, then the rest.
  for (int h : m_scenes.Handles()) DestroySceneObjects(h);
  m_routines.Clear();
  m_componentGraveyard.clear();
  m_graveyard.clear();
  m_objects.clear();
  m_services.Clear();
  g_current = m_previous;
}

Runtime& Runtime::Get() {
  if (!g_current) {
    // Engine code runs inside a Runtime (main's, or a test's own); quietly making one
    // would hide the caller's bug and leak.
    std::fputs("tiltrun: engine code ran with no Runtime; create an engine::Runtime first\n", stderr);
    std::abort();
  }
  return *g_current;
}
bool Runtime::Exists() { return g_current != nullptr; }

void Runtime::RunHooks(FramePhase phase) { m_services.Run(phase); }

}  // namespace engine
