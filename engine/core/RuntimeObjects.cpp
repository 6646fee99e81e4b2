// Objects: creating, building, copying, finding and destroying them.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace engine {

// Each component remembers its index in both lists, so UnregisterComponent can find its entries
// without a search.
void Runtime::RegisterComponent(Component* c) {
  ObjectsChanged();
  c->m_slot = static_cast<int>(m_components.size());
  m_components.push_back(c);
  if (c->wantsFrameCalls()) {
    c->m_frameSlot = static_cast<int>(m_frameComponents.size());
    m_frameComponents.push_back(c);
  }
}
// Leaves null entries instead of erasing, because the frame passes walk these lists by index while
// callbacks destroy components. The slots of the others stay valid until Compact closes the holes.
void Runtime::UnregisterComponent(Component* c) {
  if (c->m_slot >= 0 && c->m_slot < static_cast<int>(m_components.size()) && m_components[c->m_slot] == c) {
    m_components[c->m_slot] = nullptr;
    m_componentsHaveHoles = true;
  }
  if (c->m_frameSlot >= 0 && c->m_frameSlot < static_cast<int>(m_frameComponents.size()) && m_frameComponents[c->m_frameSlot] == c)
    m_frameComponents[c->m_frameSlot] = nullptr;
  c->m_slot = -1;
  c->m_frameSlot = -1;
}
// Skips the null entries of components unregistered since the last Compact.
int Runtime::componentCount() const {
  int n = 0;
  for (auto* c : m_components) n += c != nullptr;
  return n;
}

// Frees what was destroyed and closes the gaps it left. Frame calls it last, when no pass is
// walking the lists; raw pointers to destroyed objects and components dangle from here on.
void Runtime::Compact() {
  m_graveyard.clear();
  m_componentGraveyard.clear();
  if (m_componentsHaveHoles) {
    // Moves live entries down in order and renumbers their slots: A, null, B becomes A, B, and B's
    // slot goes from 2 to 1.
    size_t w = 0;
    for (size_t i = 0; i < m_components.size(); ++i)
      if (m_components[i]) {
        m_components[w] = m_components[i];
        m_components[w]->m_slot = static_cast<int>(w);
        ++w;
      }
    m_components.resize(w);
    w = 0;
    for (size_t i = 0; i < m_frameComponents.size(); ++i)
      if (m_frameComponents[i]) {
        m_frameComponents[w] = m_frameComponents[i];
        m_frameComponents[w]->m_frameSlot = static_cast<int>(w);
        ++w;
      }
    m_frameComponents.resize(w);
    m_componentsHaveHoles = false;
  }
  // Rebuilds only when over 64 slots are free and they make up more than half: 70 free of 130 is
  // compacted, 70 of 200 is not. This spares small or mostly full lists the renumbering.
  if (m_freeObjects > 64 && m_freeObjects * 2 > static_cast<int>(m_objects.size())) {
    std::vector<std::unique_ptr<GameObject>> live;
    for (auto& o : m_objects)
      if (o) {
        o->m_slot = static_cast<int>(live.size());
        live.push_back(std::move(o));
      }
    m_objects = std::move(live);
    m_freeObjects = 0;
  }
  m_routines.RemoveFinished();
  RemoveFinishedTimers();
}

GameObject* Runtime::CreateObject(const std::string& name, Scene scene) {
  auto go = std::unique_ptr<GameObject>(new GameObject());
  GameObject* g = go.get();
  g->name = name;
  // An unknown scene handle falls back to the active scene.
  g->m_sceneHandle = FindScene(scene.handle()) ? scene.handle() : m_scenes.active().handle();
  g->m_slot = static_cast<int>(m_objects.size());
  m_objects.push_back(std::move(go));
  // The Transform goes in before the next line, which lists it among the scene's roots.
  g->AddComponent(std::unique_ptr<Component>(new Transform()));
  RootTransforms(g->scene()).push_back(g->transform());
  g->RefreshActivation();
  return g;
}

void Runtime::BeginBuild() { ++m_buildDepth; }
void Runtime::EndBuild() {
  // Builds nest: only the outermost EndBuild wakes anything, so a copy made while a scene is
  // loading wakes with that scene.
  if (--m_buildDepth > 0) return;
  auto pending = std::move(m_buildPending);
  m_buildPending.clear();
  // First every built object gets its active flag, so a component waking up finds the
  // others (FindFirstObjectOfType) whatever their order; then they wake, tree order.
  std::vector<GameObject*> roots;
  // Reduces the pending objects to their distinct roots; two children of one root give a single
  // entry, so no tree is walked twice.
  for (auto& h : pending) {
    GameObject* g = h.get();
    if (!g) continue;
    GameObject* r = g->transform()->root()->gameObject();
    if (std::find(roots.begin(), roots.end(), r) == roots.end()) roots.push_back(r);
  }
  // Only raises the flag, never lowers it. An inactive or destroyed object passes false down, so
  // its new descendants stay unmarked as well.
  std::function<void(GameObject*, bool)> mark = [&](GameObject* g, bool parentActive) {
    const bool now = g->m_activeSelf && parentActive && !g->m_destroyed;
    if (now && !g->m_activeInHierarchy) g->m_activeInHierarchy = true;
    for (Transform* ch : g->transform()->children()) mark(ch->gameObject(), g->m_activeInHierarchy);
  };
  for (GameObject* r : roots) {
    const SceneData* sd = FindScene(r->m_sceneHandle);
    // Roots in the dormant scene count as having an inactive parent, so nothing newly built there
    // is woken.
    mark(r, sd && !sd->dormant);
  }
  // The order is fixed before any callback runs, and held in handles because an Awake or OnEnable
  // may destroy objects further along.
  std::vector<Handle<GameObject>> order;
  std::function<void(GameObject*)> collect = [&](GameObject* g) {
    order.emplace_back(g);
    for (Transform* ch : g->transform()->children()) collect(ch->gameObject());
  };
  for (GameObject* r : roots) collect(r);
  for (auto& h : order) {
    GameObject* g = h.get();
    if (!g || !g->m_activeInHierarchy) continue;
    // A copy, since callbacks may add or remove components. A component destroyed meanwhile stays
    // in memory until Compact, so its m_destroyed flag can still be read.
    std::vector<Component*> comps;
    for (auto& c : g->m_components) comps.push_back(c.get());
    for (Component* c : comps) {
      if (!g->m_activeInHierarchy) break;
      if (c->m_destroyed) continue;
      if (!c->m_awoken) {
        c->m_awoken = true;
        CallSafely(c, &Component::Awake, "Awake");
      }
      // Tested again after Awake, which may have disabled or destroyed the component or
      // deactivated its object. The flag is set before the call, so OnEnable is not called twice
      // for one enabling.
      if (c->m_enabled && !c->m_enableCalled && g->m_activeInHierarchy && !c->m_destroyed) {
        c->m_enableCalled = true;
        QueueStart(c);
        CallSafely(c, &Component::OnEnable, "OnEnable");
      }
    }
  }
}

// Only queues the object; it stays whole until ProcessDestroyQueue runs late in the frame. A delay
// counts in scaled time: 2 seconds asked for at time 10 is carried out in the first frame whose
// time reaches 12.
void Runtime::Destroy(GameObject* go, float delay) {
  if (!go || go->m_destroyed) return;
  if (delay > 0) {
    m_delayedDestroy.emplace_back(go, m_time.timeTicks + ToTicks(delay));
    return;
  }
  m_destroyQueue.emplace_back(go);
}
void Runtime::Destroy(Component* c) {
  if (!c || c->m_destroyed) return;
  if (dynamic_cast<Transform*>(c)) {
    Log::Error("Destroying the Transform is not allowed; destroy the object instead", c);
    return;
  }
  m_componentDestroyQueue.emplace_back(c);
}

// Moves delayed requests that have come due into the queue, then destroys everything queued,
// components before objects in each round.
void Runtime::ProcessDestroyQueue() {
  for (auto& [h, when] : m_delayedDestroy)
    if (h && m_time.timeTicks >= when) {
      m_destroyQueue.push_back(h);
      h.reset();
    }
  // Drops the entries just moved, whose handles were reset, together with those whose object was
  // destroyed some other way.
  m_delayedDestroy.erase(std::remove_if(m_delayedDestroy.begin(), m_delayedDestroy.end(), [](auto& p) { return !p.first; }),
                         m_delayedDestroy.end());
  // Destroy callbacks may destroy more: loop until quiet.
  for (int guard = 0; guard < 16 && (!m_destroyQueue.empty() || !m_componentDestroyQueue.empty()); ++guard) {
    // The queue is moved out first, so requests made by callbacks land in an empty one and wait
    // for the next round. After 16 rounds whatever is left stays queued for the next call.
    auto comps = std::move(m_componentDestroyQueue);
    m_componentDestroyQueue.clear();
    for (auto& h : comps)
      if (Component* c = h.get()) DestroyImmediate(c);
    auto objs = std::move(m_destroyQueue);
    m_destroyQueue.clear();
    for (auto& h : objs)
      if (GameObject* g = h.get()) DestroyImmediate(g);
  }
}

// Calls OnDisable only if OnEnable was called, then retires the component and takes it out of its
// object's list.
void Runtime::DestroyImmediate(Component* c) {
  if (!c || c->m_destroyed) return;
  GameObject* g = c->m_gameObject;
  if (c->m_enableCalled) {
    c->m_enableCalled = false;
    CallSafely(c, &Component::OnDisable, "OnDisable");
  }
  RetireComponent(c);
  if (g) {
    // Freed at the end of the frame: a caller up the stack may still hold it.
    auto& list = g->m_components;
    for (auto it = list.begin(); it != list.end(); ++it)
      if (it->get() == c) {
        m_componentGraveyard.push_back(std::move(*it));
        list.erase(it);
        break;
      }
  }
}

// The steps shared by single and whole-object destruction. m_destroyed is set first, so a Destroy
// of the same component from its own OnDestroy returns at once. A component that never woke gets
// no OnDestroy, but its routines, timers and list entries are still removed.
void Runtime::RetireComponent(Component* c) {
  c->m_destroyed = true;
  if (c->m_awoken) CallSafely(c, &Component::OnDestroy, "OnDestroy");
  StopRoutinesOf(c);
  CancelTimers(c, nullptr);
  UnregisterComponent(c);
  c->life()->object = nullptr;
}

// Retires components without taking them out of their object's list, so they are freed along with
// the object. Walks a copy of the children, as OnDestroy may change the hierarchy.
void Runtime::DestroyTree(GameObject* g) {
  // Children first, so a parent's OnDestroy sees its children gone (as when unloading).
  for (Transform* child : std::vector<Transform*>(g->m_transform->children())) DestroyTree(child->gameObject());
  // By index: an OnDestroy may add a component.
  for (size_t i = 0; i < g->m_components.size(); ++i)
    if (!g->m_components[i]->m_destroyed) RetireComponent(g->m_components[i].get());
}

void Runtime::DestroyImmediate(GameObject* g) {
  if (!g || g->m_destroyed) return;
  // Deactivate first: OnDisable across the tree while everything still exists.
  if (g->m_activeInHierarchy) g->SetActiveInHierarchy(false);
  // Marks the whole tree destroyed before the first OnDestroy, so a callback that destroys any
  // object in it again does nothing, and searches skip it.
  std::vector<GameObject*> all;
  std::vector<GameObject*> stack{g};
  while (!stack.empty()) {
    GameObject* x = stack.back();
    stack.pop_back();
    all.push_back(x);
    x->m_destroyed = true;
    for (Transform* ch : x->m_transform->children()) stack.push_back(ch->gameObject());
  }
  DestroyTree(g);
  Transform* parent = g->m_transform->parent();
  g->m_transform->DetachFromParent();
  // Only a surviving parent is told.
  if (parent && !parent->gameObject()->m_destroyed) parent->gameObject()->NotifyChildrenChanged();
  // Ownership moves to the graveyard, so pointers held up the stack stay valid until Compact. The
  // emptied slot stays in m_objects and is counted in m_freeObjects, which objectCount subtracts.
  for (GameObject* x : all) {
    x->life()->object = nullptr;
    if (x->m_slot >= 0 && x->m_slot < static_cast<int>(m_objects.size()) && m_objects[x->m_slot].get() == x) {
      m_graveyard.push_back(std::move(m_objects[x->m_slot]));
      ++m_freeObjects;
    }
    x->m_slot = -1;
  }
}

void Runtime::DestroySceneObjects(int sceneHandle) {
  SceneData* s = FindScene(sceneHandle);
  if (!s) return;
  auto roots = s->roots;  // each destroy takes its root out of the list
  for (Transform* t : roots) DestroyImmediate(t->gameObject());
}

// Given a child, keeps its whole tree by moving the root.
void Runtime::DontDestroyOnLoad(GameObject* go) {
  if (!go) return;
  Transform* root = go->transform()->root();
  if (root != go->transform()) Log::Warning("DontDestroyOnLoad only works for root objects; the root is kept", go);
  GameObject* r = root->gameObject();
  const Scene kept = m_scenes.kept();
  // Already kept: going on would handle the same root a second time.
  if (r->m_sceneHandle == kept.handle()) return;
  r->transform()->DetachFromParent();
  r->MoveToScene(kept);
  r->m_dontDestroyOnLoad = true;
  RootTransforms(kept).push_back(r->transform());
}

// Copies a tree in three passes: reserve a life for each original, copy objects and components top
// down, then place the root and wake everything through EndBuild. The build stays open throughout,
// so no Awake sees a half-copied tree.
GameObject* Runtime::Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
  if (!original || original->m_destroyed) {
    Log::Error("The object you want to instantiate is null.");
    return nullptr;
  }
  CloneScope scope;
  // Reserve lives for every object and component first, so references inside the tree
  // can be re-pointed whatever the order of copying.
  std::vector<const GameObject*> stack{original};
  while (!stack.empty()) {
    const GameObject* g = stack.back();
    stack.pop_back();
    scope.Reserve(*g);
    for (auto& c : g->m_components) scope.Reserve(*c);
    for (Transform* ch : g->m_transform->children()) stack.push_back(ch->gameObject());
  }
  Scene target = parent ? parent->gameObject()->scene() : m_scenes.active();
  BeginBuild();
  std::function<GameObject*(const GameObject*, Transform*)> copy = [&](const GameObject* src, Transform* into) {
    auto go = std::unique_ptr<GameObject>(new GameObject(*src));
    GameObject* g = go.get();
    g->m_sceneHandle = target.handle();
    g->m_slot = static_cast<int>(m_objects.size());
    m_objects.push_back(std::move(go));
    for (auto& c : src->m_components) {
      if (c->m_destroyed) continue;
      g->AddComponent(c->CloneComponent());
    }
    // Attached only after the component loop, since the Transform is itself one of the cloned
    // components.
    g->m_transform->AttachTo(into, -1);
    for (Transform* ch : src->m_transform->children()) copy(ch->gameObject(), g->m_transform);
    return g;
  };
  GameObject* root = copy(original, nullptr);
  root->name = original->name + " (Clone)";
  if (!parent) {
    // With no parent the copy takes the original's world pose as its local one. An original at
    // local (1,0,0) under an unrotated, unscaled parent at (5,0,0) gives a copy at (6,0,0).
    root->m_transform->m_localPosition = original->m_transform->position();
    root->m_transform->m_localRotation = original->m_transform->rotation();
    root->m_transform->m_localScale = original->m_transform->lossyScale();
  } else {
    // Without worldPositionStays the copied local pose is kept, so local (1,0,0) is still (1,0,0)
    // under the new parent.
    root->m_transform->DetachFromParent();
    root->m_transform->AttachTo(parent, -1);
    if (worldPositionStays) {
      root->m_transform->m_parent = nullptr;
      root->m_transform->setPosition(original->m_transform->position());
      root->m_transform->m_parent = parent;
      root->m_transform->setPosition(original->m_transform->position());
      root->m_transform->setRotation(original->m_transform->rotation());
      // The whole world pose, as SetParent(parent, true) keeps it: the copy looks the same.
      root->m_transform->m_localScale = Transform::LocalScaleUnder(parent, original->m_transform->lossyScale());
    }
  }
  // The local fields above were written directly, so the transform has to be marked by hand.
  root->m_transform->MarkDirty();
  // The list grows while it is walked, which is why the loop goes by index: it reaches each level
  // of children in turn.
  std::vector<GameObject*> all{root};
  for (size_t i = 0; i < all.size(); ++i)
    for (Transform* ch : all[i]->m_transform->children()) all.push_back(ch->gameObject());
  for (GameObject* g : all) g->RefreshActivation();
  EndBuild();
  return root;
}

// Visits parents before children and siblings in order. An inactive object hides its whole subtree
// unless includeInactive is set, and fn returning false ends the walk across all scenes.
void Runtime::ForEachObject(const std::function<bool(GameObject*)>& fn, bool includeInactive) const {
  // The game's scenes, then the one kept across loads.
  std::vector<Scene> order = m_scenes.Loaded();
  order.push_back(m_scenes.kept());
  for (Scene scene : order) {
    const SceneData* s = FindScene(scene.handle());
    if (!s) continue;
    // Pushed in reverse so the first is popped first: roots A and B, with C and D under A, are
    // visited as A, C, D, B.
    std::vector<Transform*> stack(s->roots.rbegin(), s->roots.rend());
    while (!stack.empty()) {
      Transform* t = stack.back();
      stack.pop_back();
      GameObject* g = t->gameObject();
      if (g->m_destroyed) continue;
      if (!includeInactive && !g->m_activeInHierarchy) continue;
      if (!fn(g)) return;
      const auto& ch = t->children();
      for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(*it);
    }
  }
}

// Active objects only, in the order ForEachObject visits them.
std::vector<GameObject*> Runtime::FindGameObjectsWithTag(const std::string& tag) const {
  std::vector<GameObject*> out;
  ForEachObject([&](GameObject* g) {
    if (g->tag == tag) out.push_back(g);
    return true;
  }, false);
  return out;
}
GameObject* Runtime::FindWithTag(const std::string& tag) const {
  GameObject* found = nullptr;
  ForEachObject([&](GameObject* g) {
    if (g->tag == tag) found = g;
    // Ends the walk at the first match.
    return found == nullptr;
  }, false);
  return found;
}
// Splits at the first slash: "Door/Hinge/Pin" looks for a root "Door", then "Hinge/Pin" below it.
// Inactive roots are considered too, unlike in the tag searches; dormant scenes are not. Returns
// null when nothing matches.
GameObject* Runtime::FindByPath(const std::string& path) const {
  const std::string first = path.substr(0, path.find('/'));
  const std::string rest = path.find('/') == std::string::npos ? "" : path.substr(path.find('/') + 1);
  GameObject* found = nullptr;
  for (int h : m_scenes.Handles()) {
    const SceneData* s = FindScene(h);
    if (!s || s->dormant) continue;
    for (Transform* r : s->roots) {
      if (r->gameObject()->name != first || r->gameObject()->m_destroyed) continue;
      // If this root lacks the rest of the path, the search goes on to other roots of the same
      // name.
      Transform* t = rest.empty() ? r : r->Find(rest);
      if (t) return t->gameObject();
    }
  }
  return found;
}

}  // namespace engine
