#pragma once
#include <exception>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

// Delivery of UI events to handler components.
namespace ExecuteEvents {

template <class H>
std::vector<std::pair<Component*, H*>> HandlersOn(GameObject* go) {
  std::vector<std::pair<Component*, H*>> out;
  if (!go || !go->activeInHierarchy()) return out;
  for (auto& c : go->components())
    if (!c->destroyedFlag() && c->isActiveAndEnabled())
      if (H* h = dynamic_cast<H*>(c.get())) out.emplace_back(c.get(), h);
  return out;
}

template <class H>
bool CanHandle(GameObject* go) {
  return !HandlersOn<H>(go).empty();
}

// Calls every enabled handler of type H on the object; true if there was one. A handler
// that throws is logged with its component and the others still run.
template <class H, class F>
bool Execute(GameObject* go, F&& call) {
  auto handlers = HandlersOn<H>(go);
  for (auto& [component, handler] : handlers) {
    try {
      call(*handler);
    } catch (const std::exception& e) {
      Log::Error(std::string("UI event handler failed: ") + e.what(), component);
    }
  }
  return !handlers.empty();
}

// The object itself or its nearest ancestor that handles H.
template <class H>
GameObject* GetEventHandler(GameObject* go) {
  for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
    if (CanHandle<H>(t->gameObject())) return t->gameObject();
  return nullptr;
}

template <class H, class F>
GameObject* ExecuteHierarchy(GameObject* go, F&& call) {
  GameObject* target = GetEventHandler<H>(go);
  if (target) Execute<H>(target, call);
  return target;
}

}  // namespace ExecuteEvents
}  // namespace engine
