#include "engine/core/Service.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace engine {

void ServiceTable::Run(ServicePhase phase) {
  // By index: a service may add another one while it runs.
  for (size_t i = 0; i < m_entries.size(); ++i) {
    Service* s = m_entries[i].service.get();
    try {
      switch (phase) {
        case ServicePhase::PollInput: s->PollInput(); break;
        case ServicePhase::PhysicsStep: s->PhysicsStep(); break;
        case ServicePhase::AfterUpdate: s->AfterUpdate(); break;
        case ServicePhase::Render: s->Render(); break;
        case ServicePhase::EndOfFrame: s->EndOfFrame(); break;
        case ServicePhase::AfterFixedStep: s->AfterFixedStep(); break;
      }
    } catch (const std::exception& e) {
      Log::Error(std::string("Engine service failed: ") + e.what());
    }
  }
}

void ServiceTable::Clear() {
  while (!m_entries.empty()) {
    // Taken out before it is destroyed, so its destructor sees the rest still there
    // and no longer finds itself.
    std::unique_ptr<Service> last = std::move(m_entries.back().service);
    m_entries.pop_back();
    last.reset();
  }
}

}  // namespace engine
