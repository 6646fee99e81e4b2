/*
 * Keeps the active state of the object tree and drives the component callbacks that depend on it.
 * SetActive stores the object's own flag, RefreshActivation combines it with the parent or scene,
 * and SetActiveInHierarchy applies the result and recurses into the children. Callbacks run
 * through Runtime and may change the same state again, so flags are set before each call and
 * checked again after it. The Component methods share those flags and pass routines and timers on
 * to Runtime.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

GameObject::GameObject() = default;
// Copies only the settings. Components, transform, scene and the effective active state are not
// carried over.
GameObject::GameObject(const GameObject& other)
    : Object(other), name(other.name), tag(other.tag), m_layer(other.m_layer), m_activeSelf(other.m_activeSelf) {}
GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name) { return Runtime::Get().CreateObject(name, Runtime::Get().activeScene()); }
GameObject* GameObject::Create(const std::string& name, Scene scene) { return Runtime::Get().CreateObject(name, scene); }

void GameObject::setLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Error("A layer must be between 0 and 31, got " + std::to_string(layer), this);
    return;
  }
  m_layer = layer;
}

// Walks up the parents and prepends each name, giving for example "Level/Door/Handle".
std::string GameObject::Path() const {
  std::string p = name;
  for (Transform* t = m_transform ? m_transform->parent() : nullptr; t; t = t->parent())
    p = t->gameObject()->name + "/" + p;
  return p;
}

// Takes ownership; the returned pointer stays owned by this object. On an inactive object Awake
// and OnEnable wait until SetActiveInHierarchy activates it.
Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->m_gameObject = this;
  if (auto* t = dynamic_cast<Transform*>(c)) {
    // Checked before the component is stored or registered, so a second Transform is freed on
    // return and the caller gets the existing one.
    if (m_transform) {
      Log::Error("An object has one Transform", this);
      return m_transform;
    }
    m_transform = t;
  }
  m_components.push_back(std::move(component));
  Runtime::Get().RegisterComponent(c);
  if (m_activeInHierarchy) {
    if (!c->m_awoken) {
      c->m_awoken = true;
      Runtime::Get().CallSafely(c, &Component::Awake, "Awake");
    }
    // Everything is tested again because Awake may have disabled or destroyed the component,
    // deactivated the object, or already caused OnEnable through setEnabled.
    if (c->m_enabled && !c->m_enableCalled && !c->m_destroyed && m_activeInHierarchy) {
      c->m_enableCalled = true;
      Runtime::Get().QueueStart(c);
      Runtime::Get().CallSafely(c, &Component::OnEnable, "OnEnable");
    }
  }
  return c;
}

void GameObject::SetActive(bool value) {
  if (m_activeSelf == value) return;
  m_activeSelf = value;
  RefreshActivation();
}

// An object is active when its own flag is set, it is not destroyed and its parent is active. A
// root takes its scene as parent, and a missing or dormant scene counts as inactive.
void GameObject::RefreshActivation() {
  auto& rt = Runtime::Get();
  const Runtime::SceneData* sd = rt.FindScene(m_sceneHandle);
  const bool parentActive = m_transform && m_transform->parent() ? m_transform->parent()->gameObject()->m_activeInHierarchy
                                                                : (sd && !sd->dormant);
  const bool now = m_activeSelf && parentActive && !m_destroyed;
  // Only waking is deferred; a change to inactive still goes through at once during a build.
  if (rt.building() && now) {
    // Built objects wake together when the build ends.
    rt.m_buildPending.emplace_back(this);
    return;
  }
  SetActiveInHierarchy(now);
}

void GameObject::SetActiveInHierarchy(bool value) {
  auto& rt = Runtime::Get();
  if (value == m_activeInHierarchy) {
    // Children may still differ (a child created while building).
    for (Transform* child : std::vector<Transform*>(m_transform->children())) child->gameObject()->RefreshActivation();
    return;
  }
  // Stored before any callback runs, so callbacks see the new state and children compute theirs
  // from it.
  m_activeInHierarchy = value;
  rt.ObjectsChanged();
  // Copy: callbacks may add components.
  std::vector<Component*> comps;
  // The raw pointers are read after callbacks have run, so a component destroyed meanwhile must
  // stay allocated, marked by m_destroyed, until these loops end.
  for (auto& c : m_components) comps.push_back(c.get());
  if (value) {
    for (Component* c : comps) {
      // A callback that deactivated the object has already run the OnDisable pass in a nested
      // call, so the remaining components must not be enabled.
      if (!m_activeInHierarchy) break;
      if (c->m_destroyed) continue;
      if (!c->m_awoken) {
        c->m_awoken = true;
        rt.CallSafely(c, &Component::Awake, "Awake");
      }
      if (c->m_enabled && !c->m_enableCalled && m_activeInHierarchy && !c->m_destroyed) {
        c->m_enableCalled = true;
        rt.QueueStart(c);
        rt.CallSafely(c, &Component::OnEnable, "OnEnable");
      }
    }
  } else {
    for (Component* c : comps) {
      // OnDisable goes only to components whose OnEnable ran, which keeps the two paired.
      if (c->m_enableCalled) {
        c->m_enableCalled = false;
        rt.CallSafely(c, &Component::OnDisable, "OnDisable");
      }
      // Routines depend on the object being active, not on the component being enabled, so
      // disabled components lose theirs too.
      rt.StopRoutinesOf(c);
    }
  }
  // The nested call has already refreshed the children for the newer state.
  if (m_activeInHierarchy != value) return;  // a callback flipped it back
  for (Transform* child : std::vector<Transform*>(m_transform->children())) child->gameObject()->RefreshActivation();
}

// Tells this object and its whole subtree, since a move changes the ancestors of every descendant.
// Each parent comes before its children, and siblings are visited last to first.
void GameObject::NotifyParentChanged() {
  std::vector<GameObject*> stack{this};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    for (auto& c : g->m_components)
      if (!c->m_destroyed) Runtime::Get().CallSafely(c.get(), &Component::OnTransformParentChanged, "OnTransformParentChanged");
    for (Transform* ch : g->m_transform->children()) stack.push_back(ch->gameObject());
  }
}

// Concerns this object's direct children only, so it does not descend.
void GameObject::NotifyChildrenChanged() {
  for (auto& c : m_components)
    if (!c->m_destroyed) Runtime::Get().CallSafely(c.get(), &Component::OnTransformChildrenChanged, "OnTransformChildrenChanged");
}

// Every descendant stores its own scene handle, so the whole subtree is rewritten. Activation is
// not recomputed here; that takes a RefreshActivation call.
void GameObject::MoveToScene(Scene scene) {
  Runtime::Get().ObjectsChanged();
  std::vector<GameObject*> stack{this};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    g->m_sceneHandle = scene.handle();
    for (Transform* ch : g->m_transform->children()) stack.push_back(ch->gameObject());
  }
}

// --- Component

Component::Component(const Component& other) : Object(other), m_enabled(other.m_enabled) {}

Component::~Component() = default;

Transform* Component::transform() const { return m_gameObject ? m_gameObject->transform() : nullptr; }
// Returns a reference, so a component without an object needs a static empty string that outlives
// the call. tag() does the same.
const std::string& Component::name() const {
  static const std::string none;
  return m_gameObject ? m_gameObject->name : none;
}
const std::string& Component::tag() const {
  static const std::string none;
  return m_gameObject ? m_gameObject->tag : none;
}
bool Component::CompareTag(const std::string& t) const { return m_gameObject && m_gameObject->tag == t; }

bool Component::isActiveAndEnabled() const {
  return m_enabled && !m_destroyed && m_gameObject && m_gameObject->activeInHierarchy();
}

void Component::setEnabled(bool value) {
  if (m_enabled == value) return;
  m_enabled = value;
  // Before attachment only the flag is stored; AddComponent reads it later.
  if (!m_gameObject) return;
  auto& rt = Runtime::Get();
  rt.ObjectsChanged();
  // Requiring m_awoken keeps Awake ahead of OnEnable. If a sibling's callback enables this
  // component while the object is still waking, the loop in SetActiveInHierarchy does the rest.
  if (value && m_gameObject->activeInHierarchy() && m_awoken && !m_enableCalled && !m_destroyed) {
    m_enableCalled = true;
    rt.QueueStart(this);
    rt.CallSafely(this, &Component::OnEnable, "OnEnable");
  } else if (!value && m_enableCalled) {
    // Unlike deactivating the object, disabling a component does not stop its routines here.
    m_enableCalled = false;
    rt.CallSafely(this, &Component::OnDisable, "OnDisable");
  }
}

std::string Component::Path() const {
  return (m_gameObject ? m_gameObject->Path() : std::string("?")) + " (" + TypeName() + ")";
}

Coroutine Component::StartCoroutine(Routine routine) {
  // Only the object has to be active; a disabled component may still start a routine. On failure
  // the caller gets an empty Coroutine.
  if (!m_gameObject || !m_gameObject->activeInHierarchy()) {
    Log::Error("Coroutine couldn't be started because the game object is inactive", this);
    return {};
  }
  return Runtime::Get().StartRoutine(std::move(routine), this);
}
void Component::StopCoroutine(const Coroutine& routine) { Runtime::Get().StopRoutine(routine); }
void Component::StopAllCoroutines() { Runtime::Get().StopRoutinesOf(this); }

// The interval of -1 marks a timer that fires once, where InvokeRepeating passes a real interval.
void Component::Invoke(const std::string& method, float delay) { Runtime::Get().AddTimer(this, method, delay, -1); }
void Component::InvokeRepeating(const std::string& method, float delay, float interval) {
  Runtime::Get().AddTimer(this, method, delay, interval);
}
// A null method cancels all of this component's timers; the overload below passes a name to cancel
// just those.
void Component::CancelInvoke() { Runtime::Get().CancelTimers(this, nullptr); }
void Component::CancelInvoke(const std::string& method) { Runtime::Get().CancelTimers(this, &method); }
bool Component::IsInvoking(const std::string& method) const { return Runtime::Get().HasTimer(this, method); }

}  // namespace engine
