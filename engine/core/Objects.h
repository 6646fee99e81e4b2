/*
 * Free functions that forward to the one Runtime, with typed versions of copy and find on top. The
 * typed finds walk the objects and filter their components by dynamic type, destroyed flag and
 * enabled state. Results are raw pointers that own nothing, so code that keeps one across a
 * destroy needs a Handle.
 */
#pragma once
// Scene services: destroy, copy, find.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

inline void Destroy(GameObject* go, float delay = 0) { Runtime::Get().Destroy(go, delay); }
inline void Destroy(Component* c) { Runtime::Get().Destroy(c); }
inline void DestroyImmediate(GameObject* go) { Runtime::Get().DestroyImmediate(go); }
inline void DestroyImmediate(Component* c) { Runtime::Get().DestroyImmediate(c); }
inline void DontDestroyOnLoad(GameObject* go) { Runtime::Get().DontDestroyOnLoad(go); }

// A copy of the tree with references inside it re-pointed to the copy; the root is
// named "<name> (Clone)".
inline GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr, bool worldPositionStays = false) {
  return Runtime::Get().Instantiate(original, parent, worldPositionStays);
}
inline GameObject* Instantiate(const GameObject* original, const Vec3& position, const Quat& rotation, Transform* parent = nullptr) {
  // The parent is attached first and the pose set after it, so the pose given here replaces
  // whatever the copy started with. A null result is passed on.
  GameObject* g = Runtime::Get().Instantiate(original, parent, false);
  if (g) g->transform()->SetPositionAndRotation(position, rotation);
  return g;
}
template <class T>
T* Instantiate(const T* component, Transform* parent = nullptr) {
  // Copies the component's whole object tree, not the component alone, and returns the matching
  // component of the new root.
  if (!component) return nullptr;
  GameObject* g = Runtime::Get().Instantiate(component->gameObject(), parent, false);
  if (!g) return nullptr;
  // The copy's component at the same position on the root.
  const auto& src = component->gameObject()->components();
  // Matching by index tells apart several components of the same type: the original's third maps
  // to the copy's third. This relies on the copy keeping component order, and the second bound
  // guards against a shorter list.
  for (size_t i = 0; i < src.size() && i < g->components().size(); ++i)
    if (src[i].get() == component) return dynamic_cast<T*>(g->components()[i].get());
  // Reached when the index gives no match; the first T on the root is used instead.
  return g->GetComponent<T>();
}

template <class T>
T* FindFirstObjectOfType(bool includeInactive = false) {
  T* found = nullptr;
  // includeInactive works at two levels: passed to the walk it concerns objects, and in the lambda
  // it also lets disabled components through.
  Runtime::Get().ForEachObject([&](GameObject* g) {
    for (auto& c : g->components())
      if (auto* t = dynamic_cast<T*>(c.get()))
        if (!c->destroyedFlag() && (includeInactive || c->enabled())) {
          found = t;
          // False after a hit asks the walk to stop; true asks for the next object.
          return false;
        }
    return true;
  }, includeInactive);
  return found;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  Runtime::Get().ForEachObject([&](GameObject* g) {
    // No early exit here: an object with two matching components adds both, in list order.
    for (auto& c : g->components())
      if (auto* t = dynamic_cast<T*>(c.get()))
        if (!c->destroyedFlag() && (includeInactive || c->enabled())) out.push_back(t);
    return true;
  }, includeInactive);
  return out;
}
inline GameObject* FindWithTag(const std::string& tag) { return Runtime::Get().FindWithTag(tag); }
inline std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) { return Runtime::Get().FindGameObjectsWithTag(tag); }
inline GameObject* Find(const std::string& path) { return Runtime::Get().FindByPath(path); }

}  // namespace engine
