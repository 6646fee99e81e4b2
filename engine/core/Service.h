#pragma once
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

// An engine service owned by the runtime (physics world, tweens, audio mixer, input,
// UI pass, video, preferences saver), or a run's state that takes part in no phase
// (resource cache, preferences store, render look, screen requests, gizmos). A service
// takes part in the frame through these phases; within a phase the runtime calls services in the order they were added, and
// it destroys them in reverse. The composition root adds them in its documented order;
// a program or test that never adds one gets it on first use.
class Service {
 public:
  virtual ~Service() = default;
  virtual void PollInput() {}    // start of the frame, before any fixed step
  virtual void PhysicsStep() {}  // in each fixed step, after FixedUpdate
  virtual void AfterFixedStep() {}  // in each fixed step, after the routines waiting for it
  virtual void AfterUpdate() {}  // after Update, routines and timers; before LateUpdate
  virtual void Render() {}       // after LateUpdate
  virtual void EndOfFrame() {}   // after end-of-frame routines, before destruction
};

enum class ServicePhase { PollInput, PhysicsStep, AfterUpdate, Render, EndOfFrame, AfterFixedStep };

class ServiceTable {
 public:
  ServiceTable() = default;
  ServiceTable(const ServiceTable&) = delete;
  ServiceTable& operator=(const ServiceTable&) = delete;
  ~ServiceTable() { Clear(); }

  template <class T>
  T* Find() const {
    for (auto& e : m_entries)
      if (e.type == std::type_index(typeid(T))) return static_cast<T*>(e.service.get());
    return nullptr;
  }
  // Where a service stands in the order (0 first), -1 when it was never added.
  template <class T>
  int IndexOf() const {
    for (size_t i = 0; i < m_entries.size(); ++i)
      if (m_entries[i].type == std::type_index(typeid(T))) return static_cast<int>(i);
    return -1;
  }
  template <class T, class... A>
  T& Add(A&&... args) {
    if (T* existing = Find<T>()) return *existing;
    auto s = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *s;
    m_entries.push_back(Entry{std::type_index(typeid(T)), std::move(s)});
    return ref;
  }
  // Calls the phase on every service, in the order they were added; a failing service is
  // logged and the others still run.
  void Run(ServicePhase phase);
  // Destroys the services, the last added first.
  void Clear();
  size_t size() const { return m_entries.size(); }

 private:
  struct Entry {
    std::type_index type;
    std::unique_ptr<Service> service;
  };
  std::vector<Entry> m_entries;
};

}  // namespace engine
