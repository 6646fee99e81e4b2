#include "engine/core/Runtime.h"

#include <algorithm>
#include <functional>
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeInfo.h"

namespace engine {

namespace {
Runtime* g_current = nullptr;
}

Runtime::Runtime() : m_previous(g_current) {
  g_current = this;
  m_ddolScene = CreateScene("DontDestroyOnLoad", -1).handle();
  m_dormantScene = CreateScene("Templates", -1).handle();
  FindScene(m_dormantScene)->dormant = true;
  m_activeScene = CreateScene("Untitled", -1).handle();
}

Runtime::~Runtime() {
  // Tear down every object with its callbacks, then the rest.
  for (auto& s : m_scenes) {
    auto roots = s->roots;
    for (Transform* t : roots) DestroyImmediate(t->gameObject());
  }
  for (auto& r : m_routines)
    if (r->handle && !r->running) {
      r->handle.destroy();
      r->handle = {};
    }
  m_routines.clear();
  m_componentGraveyard.clear();
  m_graveyard.clear();
  m_objects.clear();
  g_current = m_previous;
}

Runtime& Runtime::Get() {
  if (!g_current) {
    static Runtime* fallback = new Runtime();  // code outside a game or test still works
    (void)fallback;
  }
  return *g_current;
}
bool Runtime::Exists() { return g_current != nullptr; }

int Runtime::AddHook(FramePhase phase, std::function<void()> fn, int order) {
  int id = m_nextHook++;
  m_hooks.push_back(Hook{id, phase, order, std::move(fn)});
  std::stable_sort(m_hooks.begin(), m_hooks.end(), [](const Hook& a, const Hook& b) {
    return a.phase != b.phase ? a.phase < b.phase : a.order < b.order;
  });
  return id;
}
void Runtime::RemoveHook(int id) {
  for (auto& h : m_hooks)
    if (h.id == id) h.fn = nullptr;
}
void Runtime::RunHooks(FramePhase phase) {
  for (size_t i = 0; i < m_hooks.size(); ++i) {
    if (m_hooks[i].phase != phase || !m_hooks[i].fn) continue;
    auto fn = m_hooks[i].fn;  // a hook may add hooks
    try {
      fn();
    } catch (const std::exception& e) {
      Log::Error(std::string("Engine service failed: ") + e.what());
    }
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

// ---------------------------------------------------------------- frame

void Runtime::Frame(double realDelta) {
  auto& t = m_time;
  if (!(realDelta >= 0) || !std::isfinite(realDelta)) realDelta = 0;
  const double dt = std::min(realDelta, t.maximumDeltaTime);
  t.frameCount++;
  t.unscaledDeltaTime = dt;
  t.deltaTime = dt * t.timeScale;
  t.unscaledTime += dt;
  t.time += t.deltaTime;

  RunHooks(FramePhase::PollInput);
  RunStarts();  // a component's first FixedUpdate also comes after its Start
  RunFixedSteps();
  RunStarts();
  const size_t n = m_components.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = m_components[i];
    if (c && c->m_started && c->isActiveAndEnabled() && c->wantsFrameCalls()) CallSafely(c, &Component::Update, "Update");
  }
  RunRoutines(WaitKind::Frame);
  RunTimers();
  RunHooks(FramePhase::AfterUpdate);
  const size_t n2 = m_components.size();
  for (size_t i = 0; i < n2; ++i) {
    Component* c = m_components[i];
    if (c && c->m_started && c->isActiveAndEnabled() && c->wantsFrameCalls()) CallSafely(c, &Component::LateUpdate, "LateUpdate");
  }
  RunHooks(FramePhase::Render);
  RunRoutines(WaitKind::EndOfFrame);
  RunHooks(FramePhase::EndOfFrame);
  ProcessDestroyQueue();
  ProcessLoads();
  Compact();
}

void Runtime::RunFixedSteps() {
  auto& t = m_time;
  if (t.timeScale <= 0) return;
  t.fixedAccumulator += t.deltaTime;
  const double saveDelta = t.deltaTime;
  // A tiny tolerance keeps 0.02 + 0.02 + ... from missing a step to rounding.
  while (t.fixedAccumulator + 1e-9 >= t.fixedDeltaTime) {
    t.fixedAccumulator -= t.fixedDeltaTime;
    t.inFixedTimeStep = true;
    t.deltaTime = t.fixedDeltaTime;
    t.fixedTime += t.fixedDeltaTime;
    t.fixedStepCount++;
    const size_t n = m_components.size();
    for (size_t i = 0; i < n; ++i) {
      Component* c = m_components[i];
      if (c && c->m_started && c->isActiveAndEnabled() && c->wantsFrameCalls())
        CallSafely(c, &Component::FixedUpdate, "FixedUpdate");
    }
    RunHooks(FramePhase::PhysicsStep);
    RunRoutines(WaitKind::FixedStep);
    t.inFixedTimeStep = false;
    t.deltaTime = saveDelta;
  }
  if (t.fixedAccumulator < 0) t.fixedAccumulator = 0;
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

// ---------------------------------------------------------------- objects

void Runtime::RegisterComponent(Component* c) {
  c->m_slot = static_cast<int>(m_components.size());
  m_components.push_back(c);
}
void Runtime::UnregisterComponent(Component* c) {
  if (c->m_slot >= 0 && c->m_slot < static_cast<int>(m_components.size()) && m_components[c->m_slot] == c) {
    m_components[c->m_slot] = nullptr;
    m_componentsHaveHoles = true;
  }
  c->m_slot = -1;
}
int Runtime::componentCount() const {
  int n = 0;
  for (auto* c : m_components) n += c != nullptr;
  return n;
}

void Runtime::Compact() {
  m_graveyard.clear();
  m_componentGraveyard.clear();
  if (m_componentsHaveHoles) {
    size_t w = 0;
    for (size_t i = 0; i < m_components.size(); ++i)
      if (m_components[i]) {
        m_components[w] = m_components[i];
        m_components[w]->m_slot = static_cast<int>(w);
        ++w;
      }
    m_components.resize(w);
    m_componentsHaveHoles = false;
  }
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
  m_routines.erase(std::remove_if(m_routines.begin(), m_routines.end(), [](auto& r) { return r->done; }), m_routines.end());
  m_timers.erase(std::remove_if(m_timers.begin(), m_timers.end(), [](auto& t) { return t.cancelled || !t.owner; }), m_timers.end());
}

GameObject* Runtime::CreateObject(const std::string& name, Scene scene) {
  auto go = std::unique_ptr<GameObject>(new GameObject());
  GameObject* g = go.get();
  g->name = name;
  g->m_sceneHandle = FindScene(scene.handle()) ? scene.handle() : m_activeScene;
  g->m_slot = static_cast<int>(m_objects.size());
  m_objects.push_back(std::move(go));
  g->AddComponent(std::unique_ptr<Component>(new Transform()));
  RootTransforms(g->scene()).push_back(g->transform());
  g->RefreshActivation();
  return g;
}

void Runtime::BeginBuild() { ++m_buildDepth; }
void Runtime::EndBuild() {
  if (--m_buildDepth > 0) return;
  auto pending = std::move(m_buildPending);
  m_buildPending.clear();
  // First every built object gets its active flag, so a component waking up finds the
  // others (FindFirstObjectOfType) whatever their order; then they wake, tree order.
  std::vector<GameObject*> roots;
  for (auto& h : pending) {
    GameObject* g = h.get();
    if (!g) continue;
    GameObject* r = g->transform()->root()->gameObject();
    if (std::find(roots.begin(), roots.end(), r) == roots.end()) roots.push_back(r);
  }
  std::function<void(GameObject*, bool)> mark = [&](GameObject* g, bool parentActive) {
    const bool now = g->m_activeSelf && parentActive && !g->m_destroyed;
    if (now && !g->m_activeInHierarchy) g->m_activeInHierarchy = true;
    for (Transform* ch : g->transform()->children()) mark(ch->gameObject(), g->m_activeInHierarchy);
  };
  for (GameObject* r : roots) {
    const SceneData* sd = FindScene(r->m_sceneHandle);
    mark(r, sd && !sd->dormant);
  }
  std::vector<Handle<GameObject>> order;
  std::function<void(GameObject*)> collect = [&](GameObject* g) {
    order.emplace_back(g);
    for (Transform* ch : g->transform()->children()) collect(ch->gameObject());
  };
  for (GameObject* r : roots) collect(r);
  for (auto& h : order) {
    GameObject* g = h.get();
    if (!g || !g->m_activeInHierarchy) continue;
    std::vector<Component*> comps;
    for (auto& c : g->m_components) comps.push_back(c.get());
    for (Component* c : comps) {
      if (!g->m_activeInHierarchy) break;
      if (c->m_destroyed) continue;
      if (!c->m_awoken) {
        c->m_awoken = true;
        CallSafely(c, &Component::Awake, "Awake");
      }
      if (c->m_enabled && !c->m_enableCalled && g->m_activeInHierarchy && !c->m_destroyed) {
        c->m_enableCalled = true;
        QueueStart(c);
        CallSafely(c, &Component::OnEnable, "OnEnable");
      }
    }
  }
}

void Runtime::Destroy(GameObject* go, float delay) {
  if (!go || go->m_destroyed) return;
  if (delay > 0) {
    m_delayedDestroy.emplace_back(go, m_time.time + delay);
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

void Runtime::ProcessDestroyQueue() {
  for (auto& [h, when] : m_delayedDestroy)
    if (h && m_time.time + 1e-9 >= when) {
      m_destroyQueue.push_back(h);
      h.reset();
    }
  m_delayedDestroy.erase(std::remove_if(m_delayedDestroy.begin(), m_delayedDestroy.end(), [](auto& p) { return !p.first; }),
                         m_delayedDestroy.end());
  // Destroy callbacks may destroy more: loop until quiet.
  for (int guard = 0; guard < 16 && (!m_destroyQueue.empty() || !m_componentDestroyQueue.empty()); ++guard) {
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

void Runtime::DestroyImmediate(Component* c) {
  if (!c || c->m_destroyed) return;
  GameObject* g = c->m_gameObject;
  if (c->m_enableCalled) {
    c->m_enableCalled = false;
    CallSafely(c, &Component::OnDisable, "OnDisable");
  }
  c->m_destroyed = true;
  if (c->m_awoken) CallSafely(c, &Component::OnDestroy, "OnDestroy");
  StopRoutinesOf(c);
  CancelTimers(c, nullptr);
  UnregisterComponent(c);
  if (g) {
    auto& list = g->m_components;
    for (auto it = list.begin(); it != list.end(); ++it)
      if (it->get() == c) {
        c->life()->object = nullptr;
        m_componentGraveyard.push_back(std::move(*it));
        list.erase(it);
        break;
      }
  }
}

void Runtime::DestroyTree(GameObject* g) {
  // Children first, so a parent's OnDestroy sees its children gone (as when unloading).
  for (Transform* child : std::vector<Transform*>(g->m_transform->children())) DestroyTree(child->gameObject());
  for (auto& c : g->m_components) {
    Component* comp = c.get();
    if (comp->m_destroyed) continue;
    comp->m_destroyed = true;
    if (comp->m_awoken) CallSafely(comp, &Component::OnDestroy, "OnDestroy");
    StopRoutinesOf(comp);
    CancelTimers(comp, nullptr);
    UnregisterComponent(comp);
    comp->life()->object = nullptr;
  }
}

void Runtime::DestroyImmediate(GameObject* g) {
  if (!g || g->m_destroyed) return;
  // Deactivate first: OnDisable across the tree while everything still exists.
  if (g->m_activeInHierarchy) g->SetActiveInHierarchy(false);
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
  if (parent && !parent->gameObject()->m_destroyed) parent->gameObject()->NotifyChildrenChanged();
  for (GameObject* x : all) {
    x->life()->object = nullptr;
    if (x->m_slot >= 0 && x->m_slot < static_cast<int>(m_objects.size()) && m_objects[x->m_slot].get() == x) {
      m_graveyard.push_back(std::move(m_objects[x->m_slot]));
      ++m_freeObjects;
    }
    x->m_slot = -1;
  }
}

void Runtime::DontDestroyOnLoad(GameObject* go) {
  if (!go) return;
  Transform* root = go->transform()->root();
  if (root != go->transform()) Log::Warning("DontDestroyOnLoad only works for root objects; the root is kept", go);
  GameObject* r = root->gameObject();
  if (r->m_sceneHandle == m_ddolScene) return;
  r->transform()->DetachFromParent();
  r->MoveToScene(Scene(m_ddolScene));
  r->m_dontDestroyOnLoad = true;
  RootTransforms(Scene(m_ddolScene)).push_back(r->transform());
}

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
  Scene target = parent ? parent->gameObject()->scene() : Scene(m_activeScene);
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
    g->m_transform->AttachTo(into, -1);
    for (Transform* ch : src->m_transform->children()) copy(ch->gameObject(), g->m_transform);
    return g;
  };
  GameObject* root = copy(original, nullptr);
  root->name = original->name + " (Clone)";
  if (!parent) {
    root->m_transform->m_localPosition = original->m_transform->position();
    root->m_transform->m_localRotation = original->m_transform->rotation();
    root->m_transform->m_localScale = original->m_transform->lossyScale();
  } else {
    root->m_transform->DetachFromParent();
    root->m_transform->AttachTo(parent, -1);
    if (worldPositionStays) {
      root->m_transform->m_parent = nullptr;
      root->m_transform->setPosition(original->m_transform->position());
      root->m_transform->m_parent = parent;
      root->m_transform->setPosition(original->m_transform->position());
      root->m_transform->setRotation(original->m_transform->rotation());
    }
  }
  root->m_transform->MarkDirty();
  std::vector<GameObject*> all{root};
  for (size_t i = 0; i < all.size(); ++i)
    for (Transform* ch : all[i]->m_transform->children()) all.push_back(ch->gameObject());
  for (GameObject* g : all) g->RefreshActivation();
  EndBuild();
  return root;
}

void Runtime::ForEachObject(const std::function<bool(GameObject*)>& fn, bool includeInactive) const {
  std::vector<int> order;
  for (auto& s : m_scenes)
    if (!s->dormant && s->handle != m_ddolScene) order.push_back(s->handle);
  order.push_back(m_ddolScene);
  for (int h : order) {
    const SceneData* s = FindScene(h);
    if (!s) continue;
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
    return found == nullptr;
  }, false);
  return found;
}
GameObject* Runtime::FindByPath(const std::string& path) const {
  const std::string first = path.substr(0, path.find('/'));
  const std::string rest = path.find('/') == std::string::npos ? "" : path.substr(path.find('/') + 1);
  GameObject* found = nullptr;
  for (auto& s : m_scenes) {
    if (s->dormant) continue;
    for (Transform* r : s->roots) {
      if (r->gameObject()->name != first || r->gameObject()->m_destroyed) continue;
      Transform* t = rest.empty() ? r : r->Find(rest);
      if (t) return t->gameObject();
    }
  }
  return found;
}

// ---------------------------------------------------------------- scenes

Runtime::SceneData* Runtime::FindScene(int handle) {
  for (auto& s : m_scenes)
    if (s->handle == handle) return s.get();
  return nullptr;
}
const Runtime::SceneData* Runtime::FindScene(int handle) const {
  for (auto& s : m_scenes)
    if (s->handle == handle) return s.get();
  return nullptr;
}
std::vector<Transform*>& Runtime::RootTransforms(Scene scene) {
  SceneData* s = FindScene(scene.handle());
  if (!s) s = FindScene(m_activeScene);
  return s->roots;
}
Scene Runtime::CreateScene(const std::string& name, int buildIndex) {
  auto s = std::make_unique<SceneData>();
  s->handle = NewSceneHandle();
  s->name = name;
  s->buildIndex = buildIndex;
  int h = s->handle;
  m_scenes.push_back(std::move(s));
  return Scene(h);
}
std::vector<Scene> Runtime::LoadedScenes() const {
  std::vector<Scene> out;
  for (auto& s : m_scenes)
    if (!s->dormant && s->handle != m_ddolScene) out.push_back(Scene(s->handle));
  return out;
}

Runtime::SceneBuilder Runtime::ResolveScene(const std::string& name, std::string& error) {
  auto it = m_builders.find(name);
  if (it != m_builders.end()) return it->second;
  if (m_resolver) {
    auto b = m_resolver(name, error);
    if (b) return b;
    if (!error.empty()) return {};
  }
  error = "Scene '" + name + "' couldn't be loaded because it has not been added to the build settings";
  return {};
}

bool Runtime::RequestLoad(const std::string& name) {
  std::string error;
  SceneBuilder b = ResolveScene(name, error);
  if (!b) {
    Log::Error(error);
    return false;
  }
  m_loads.push_back(PendingLoad{name, nullptr, std::move(b), true, m_time.frameCount});
  return true;
}

std::shared_ptr<AsyncOperation> Runtime::RequestLoadAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  op->sceneName = name;
  m_loads.push_back(PendingLoad{name, op, {}, false, -1});
  return op;
}

bool Runtime::LoadNow(const std::string& name, std::string* errorOut) {
  std::string error;
  SceneBuilder b = ResolveScene(name, error);
  if (!b) {
    if (errorOut)
      *errorOut = error;
    else
      Log::Error(error);
    return false;
  }
  DoLoad(name, b);
  return true;
}

void Runtime::ProcessLoads() {
  if (m_loads.empty()) return;
  auto loads = std::move(m_loads);
  m_loads.clear();
  std::vector<PendingLoad> keep;
  for (auto& l : loads) {
    if (!l.op) {
      DoLoad(l.name, l.builder);
      continue;
    }
    if (!l.prepared) {
      std::string error;
      l.builder = ResolveScene(l.name, error);
      if (!l.builder) {
        Log::Error(error);
        l.op->failed = true;
        l.op->isDone = true;
        l.op->progress = 1;
        l.op->completed(l.op.get());
        continue;
      }
      l.prepared = true;
      l.preparedFrame = m_time.frameCount;
      l.op->progress = 0.9f;
      keep.push_back(std::move(l));
      continue;
    }
    if (!l.op->allowSceneActivation || l.preparedFrame >= m_time.frameCount) {
      keep.push_back(std::move(l));
      continue;
    }
    DoLoad(l.name, l.builder);
    l.op->progress = 1;
    l.op->isDone = true;
    l.op->completed(l.op.get());
  }
  for (auto& l : keep) m_loads.push_back(std::move(l));
}

void Runtime::DoLoad(const std::string& name, const SceneBuilder& builder) {
  // Single mode: everything not kept across loads goes, then the old scenes unload.
  std::vector<int> old;
  for (auto& s : m_scenes)
    if (!s->dormant && s->handle != m_ddolScene) old.push_back(s->handle);
  for (int h : old) {
    SceneData* s = FindScene(h);
    auto roots = s->roots;
    for (Transform* t : roots) DestroyImmediate(t->gameObject());
  }
  const Scene previous(m_activeScene);
  int buildIndex = -1;
  for (size_t i = 0; i < m_buildList.size(); ++i)
    if (m_buildList[i] == name) buildIndex = static_cast<int>(i);
  Scene scene = CreateScene(name, buildIndex);
  m_activeScene = scene.handle();
  for (int h : old) {
    SceneData* s = FindScene(h);
    s->loaded = false;
    sceneUnloaded(Scene(h));
    m_scenes.erase(std::remove_if(m_scenes.begin(), m_scenes.end(), [h](auto& p) { return p->handle == h; }), m_scenes.end());
  }
  BeginBuild();
  try {
    builder();
  } catch (const std::exception& e) {
    Log::Error("Loading scene '" + name + "' failed: " + e.what());
  }
  EndBuild();
  activeSceneChanged(previous, scene);
  sceneLoaded(scene, 0);
}

// ---------------------------------------------------------------- routines

Coroutine Runtime::StartRoutine(Routine routine, Component* owner) {
  auto state = std::make_shared<RoutineState>();
  state->handle = routine.Release();
  if (!state->handle) return {};
  state->handle.promise().state = state.get();
  state->owner = owner;
  state->hasOwner = owner != nullptr;
  m_routines.push_back(state);
  Resume(state);  // runs to its first wait now
  return state;
}

void Runtime::Resume(const std::shared_ptr<RoutineState>& r) {
  if (r->done || r->stopped || !r->handle) return;
  r->wait = RoutineWait{};
  r->running = true;
  r->handle.resume();
  r->running = false;
  if (r->handle.done() || r->stopped) {
    if (r->handle.done() && r->handle.promise().error) {
      try {
        std::rethrow_exception(r->handle.promise().error);
      } catch (const std::exception& e) {
        Log::Error(std::string("Routine failed: ") + e.what(), r->owner.get());
      } catch (...) {
        Log::Error("Routine failed", r->owner.get());
      }
    }
    r->done = true;
    r->handle.destroy();
    r->handle = {};
    // Wake routines waiting on this one.
    auto snapshot = m_routines;
    for (auto& w : snapshot)
      if (!w->done && !w->running && w->wait.kind == WaitKind::Routine && w->wait.other == r) Resume(w);
  }
}

void Runtime::RunRoutines(WaitKind phaseKind) {
  if (m_routines.empty()) return;
  auto snapshot = m_routines;
  const auto& t = m_time;
  for (auto& r : snapshot) {
    if (r->done || r->stopped || r->running) continue;
    if (r->hasOwner && !r->owner) {
      StopRoutine(r);
      continue;
    }
    const RoutineWait& w = r->wait;
    bool go = false;
    if (phaseKind == WaitKind::FixedStep) {
      go = w.kind == WaitKind::FixedStep && t.fixedStepCount > w.frame;
    } else if (phaseKind == WaitKind::EndOfFrame) {
      go = w.kind == WaitKind::EndOfFrame;
    } else {
      switch (w.kind) {
        case WaitKind::Frame: go = t.frameCount > w.frame; break;
        case WaitKind::Seconds: go = t.time + 1e-9 >= w.until; break;
        case WaitKind::RealSeconds: go = t.unscaledTime + 1e-9 >= w.until; break;
        case WaitKind::Until:
        case WaitKind::While:
          if (t.frameCount > w.frame) {
            bool v = false;
            try {
              v = w.predicate ? w.predicate() : true;
            } catch (const std::exception& e) {
              Log::Error(std::string("Routine condition failed: ") + e.what(), r->owner.get());
              StopRoutine(r);
              continue;
            }
            go = w.kind == WaitKind::Until ? v : !v;
          }
          break;
        case WaitKind::Routine: go = !w.other || w.other->done; break;
        default: break;
      }
    }
    if (go) Resume(r);
  }
}

void Runtime::StopRoutine(const Coroutine& c) {
  if (!c || c->done) return;
  c->stopped = true;
  if (!c->running && c->handle) {
    c->handle.destroy();
    c->handle = {};
    c->done = true;
  }
  // A running routine finishes its stop when it next suspends (see Resume).
}

void Runtime::StopRoutinesOf(const Component* owner) {
  for (auto& r : std::vector<std::shared_ptr<RoutineState>>(m_routines))
    if (r->hasOwner && (!r->owner || r->owner.get() == owner)) StopRoutine(r);
}

RoutineState::~RoutineState() {
  if (handle && !running) handle.destroy();
}

// ---------------------------------------------------------------- timers

void Runtime::AddTimer(Component* owner, const std::string& method, double delay, double interval) {
  const TypeInfo* info = TypeRegistry::Find(owner->TypeName());
  const CommandInfo* cmd = info ? info->FindCommand(method) : nullptr;
  if (!cmd) {
    Log::Error("Trying to Invoke method: " + owner->TypeName() + "." + method + " couldn't be called.", owner);
    return;
  }
  m_timers.push_back(Timer{owner, method, m_time.time + std::max(0.0, delay), interval});
}

void Runtime::CancelTimers(const Component* owner, const std::string* method) {
  for (auto& t : m_timers)
    if (t.owner.get() == owner && (!method || t.method == *method)) t.cancelled = true;
}

bool Runtime::HasTimer(const Component* owner, const std::string& method) const {
  for (auto& t : m_timers)
    if (!t.cancelled && t.owner.get() == owner && t.method == method) return true;
  return false;
}

void Runtime::RunTimers() {
  for (size_t i = 0; i < m_timers.size(); ++i) {
    if (m_timers[i].cancelled) continue;
    Component* c = m_timers[i].owner.get();
    if (!c) {
      m_timers[i].cancelled = true;
      continue;
    }
    if (m_time.time + 1e-9 < m_timers[i].next) continue;
    const std::string method = m_timers[i].method;
    if (m_timers[i].interval > 0)
      m_timers[i].next += m_timers[i].interval;
    else
      m_timers[i].cancelled = true;
    const TypeInfo* info = TypeRegistry::Find(c->TypeName());
    const CommandInfo* cmd = info ? info->FindCommand(method) : nullptr;
    if (!cmd) continue;
    try {
      cmd->invoke(*c, Value());
    } catch (const std::exception& e) {
      Log::Error(method + " failed: " + e.what(), c);
    }
  }
}

}  // namespace engine
