// Template bodies of GameObject and Component; they need Transform complete.
#if defined(TILTRUN_TRANSFORM_COMPLETE) && !defined(TILTRUN_GAMEOBJECT_IMPL)
#define TILTRUN_GAMEOBJECT_IMPL

namespace engine {

template <class T> T* GameObject::AddComponent() {
  // T must derive from Component, which also makes the downcast of the returned pointer valid. The
  // new object goes straight into a unique_ptr, so callers get a pointer they must not delete.
  static_assert(std::is_base_of_v<Component, T>);
  return static_cast<T*>(AddComponent(std::unique_ptr<Component>(new T())));
}
template <class T> T* GameObject::GetComponent() const {
  // Components flagged destroyed can still sit in the list, so they are skipped. The cast is
  // dynamic, so T may be a base class; the first match in list order wins.
  for (auto& c : m_components)
    if (!c->m_destroyed)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}
template <class T> std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (auto& c : m_components)
    if (!c->m_destroyed)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}
template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
  // Returning here drops the whole branch, not just this object's own components.
  if (!includeInactive && !m_activeInHierarchy) return;
  for (auto& c : m_components)
    if (!c->m_destroyed)
      if (auto* t = dynamic_cast<T*>(c.get())) {
        out.push_back(t);
        if (firstOnly) return;
      }
  // Own components come before children, depth first: a root with children A and B, where A has
  // child G, gives root, A, G, B.
  for (Transform* child : m_transform->children()) {
    child->gameObject()->CollectInChildren(out, includeInactive, firstOnly);
    // This test reads any entry as a hit, so a firstOnly call must start with an empty vector, as
    // GetComponentInChildren does.
    if (firstOnly && !out.empty()) return;
  }
}
template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, true);
  return out.empty() ? nullptr : out.front();
}
template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, false);
  return out;
}
template <class T> T* GameObject::GetComponentInParent(bool includeInactive) const {
  // The search starts at this object itself, so a match here comes before one on a parent.
  for (Transform* t = m_transform; t; t = t->parent()) {
    GameObject* go = t->gameObject();
    // Unlike the downward search, an inactive object is only passed over, and the walk goes on to
    // its parent.
    if (!includeInactive && !go->activeInHierarchy()) continue;
    if (T* c = go->GetComponent<T>()) return c;
  }
  return nullptr;
}

}  // namespace engine

namespace engine {
// These forward to the owning object, so a component can find itself among the results.
template <class T> T* Component::GetComponent() const { return m_gameObject->GetComponent<T>(); }
template <class T> std::vector<T*> Component::GetComponents() const { return m_gameObject->GetComponents<T>(); }
template <class T> T* Component::GetComponentInChildren(bool inc) const { return m_gameObject->GetComponentInChildren<T>(inc); }
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool inc) const {
  return m_gameObject->GetComponentsInChildren<T>(inc);
}
template <class T> T* Component::GetComponentInParent(bool inc) const { return m_gameObject->GetComponentInParent<T>(inc); }
}  // namespace engine
#endif
