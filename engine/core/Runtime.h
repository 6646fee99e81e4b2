#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneTable.h"
#include "engine/core/Service.h"
#include "engine/core/TimeState.h"

namespace engine {

class Component;
class GameObject;
class Transform;
class AsyncOperation;

// Points in the frame where engine services (input, physics, tweens, rendering, the
// preferences store) take part.
using FramePhase = ServicePhase;

// The one engine instance: objects, scenes, the frame loop, routines and timers.
// Tests make their own; the game makes one in main. Engine code runs inside one.
//
// Each concern has its own source: RuntimeFrame.cpp (the frame), RuntimeObjects.cpp
// (objects), RuntimeScenes.cpp (scenes and loads), RuntimeTimers.cpp (timers); routines
// and scene records are kept by a RoutineScheduler and a SceneTable.
class Runtime {
 public:
  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;
  // The current runtime; with none, a message on stderr and an abort.
  static Runtime& Get();
  static bool Exists();

  // Runs one frame of `realDelta` seconds in the documented order.
  void Frame(double realDelta);
  TimeState& time() { return m_time; }

  // The engine services this runtime owns, in the order they take part in each phase.
  ServiceTable& services() { return m_services; }

  // --- objects
  GameObject* CreateObject(const std::string& name, Scene scene);
  void Destroy(GameObject* go, float delay = 0);
  void Destroy(Component* c);
  void DestroyImmediate(GameObject* go);
  void DestroyImmediate(Component* c);
  void DontDestroyOnLoad(GameObject* go);
  GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr, bool worldPositionStays = false);
  // Batches Awake/OnEnable of everything built while it is open (loading, copying).
  void BeginBuild();
  void EndBuild();
  bool building() const { return m_buildDepth > 0; }

  // Depth-first over every loaded scene's roots (not the dormant one), in order.
  void ForEachObject(const std::function<bool(GameObject*)>& fn, bool includeInactive) const;
  std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
  GameObject* FindWithTag(const std::string& tag) const;
  GameObject* FindByPath(const std::string& path) const;  // "Root/Child"

  // --- scenes
  using SceneData = SceneRecord;
  SceneData* FindScene(int handle) { return m_scenes.Find(handle); }
  const SceneData* FindScene(int handle) const { return m_scenes.Find(handle); }
  std::vector<Transform*>& RootTransforms(Scene scene) { return m_scenes.Roots(scene); }
  Scene activeScene() const { return m_scenes.active(); }
  void SetActiveScene(Scene s) { m_scenes.SetActive(s); }
  Scene dontDestroyOnLoadScene() const { return m_scenes.kept(); }
  Scene dormantScene() const { return m_scenes.dormant(); }
  std::vector<Scene> LoadedScenes() const { return m_scenes.Loaded(); }  // user scenes, load order
  Scene CreateScene(const std::string& name, int buildIndex) { return m_scenes.Create(name, buildIndex); }

  // The builder makes the scene's objects into the (new, active) scene.
  using SceneBuilder = std::function<void()>;
  // Data layer hook: turns a scene name into a builder, or returns empty and sets error.
  using SceneResolver = std::function<SceneBuilder(const std::string& name, std::string& error)>;
  void SetSceneResolver(SceneResolver r) { m_resolver = std::move(r); }
  void RegisterSceneBuilder(const std::string& name, SceneBuilder b) { m_builders[name] = std::move(b); }
  void SetBuildList(std::vector<std::string> names) { m_buildList = std::move(names); }
  const std::vector<std::string>& buildList() const { return m_buildList; }
  SceneBuilder ResolveScene(const std::string& name, std::string& error);
  // Loads at the end of this frame; false (and an error log) when the name is unknown.
  bool RequestLoad(const std::string& name);
  std::shared_ptr<AsyncOperation> RequestLoadAsync(const std::string& name);
  // Performs a single-mode load now (start-up, tests).
  bool LoadNow(const std::string& name, std::string* error = nullptr);
  Event<Scene, int> sceneLoaded;  // scene, mode (0 single)
  Event<Scene> sceneUnloaded;
  Event<Scene, Scene> activeSceneChanged;
  // After each fixed step, once its last phase ran: between two steps, where whatever a
  // frame does falls (so a recorded press can be made again at the step it came after).
  Event<> fixedStepEnded;

  // --- routines and timers
  Coroutine StartRoutine(Routine routine, Component* owner) { return m_routines.Start(std::move(routine), owner); }
  void StopRoutine(const Coroutine& c) { m_routines.Stop(c); }
  void StopRoutinesOf(const Component* owner) { m_routines.StopOwnedBy(owner); }
  void AddTimer(Component* owner, const std::string& method, double delay, double interval);
  void CancelTimers(const Component* owner, const std::string* method);
  bool HasTimer(const Component* owner, const std::string& method) const;

  // --- internal registration
  void RegisterComponent(Component* c);
  void UnregisterComponent(Component* c);
  void QueueStart(Component* c);
  int componentCount() const;
  int objectCount() const { return static_cast<int>(m_objects.size()) - m_freeObjects; }
  // Grows whenever a search over the objects could find more than before: a component
  // added or enabled, an object activated or moved to another scene. A search that found
  // nothing need not run again until it changes.
  unsigned long long objectsVersion() const { return m_objectsVersion; }
  void ObjectsChanged() { ++m_objectsVersion; }

  bool quitRequested = false;
  // Set when data the run cannot go on without is missing or broken (a level's countdown
  // resource): the run ends and the executable prints it and exits with 3.
  std::string dataFault;
  // While set, a frame runs input, edit-mode updates, render and the end of frame only:
  // no starts, fixed steps, Update, routines or timers (the editor's edit mode and pause).
  bool simulationHeld = false;
  // The editor's edit mode (held, and not a paused play): what a component does "at once
  // outside play mode" (a door placed on its marker) asks this.
  bool editMode = false;
  // Loads `name` now with a builder of the caller's (the editor plays its own document).
  void LoadNow(const std::string& name, const SceneBuilder& builder) { DoLoad(name, builder); }

 // Tells runs apart: a new runtime may live at the address of the one before it.
  unsigned long long serial() const { return m_serial; }

 private:
  unsigned long long m_serial = NextSerial();
  static unsigned long long NextSerial() {
    static unsigned long long count = 0;
    return ++count;
  }
  friend class GameObject;
  friend class Component;
  struct Timer {
    Handle<Component> owner;
    std::string method;
    Ticks next;
    Ticks interval;  // 0: once
    bool cancelled = false;
  };
  struct PendingLoad {
    std::string name;
    std::shared_ptr<AsyncOperation> op;  // empty for a synchronous load
    SceneBuilder builder;
    bool prepared = false;
    long long preparedFrame = -1;
  };
  void RunHooks(FramePhase phase);
  // frame
  void RunFixedSteps();
  void RunStarts();
  void CallOnLive(void (Component::*fn)(), const char* what);
  void CallSafely(Component* c, void (Component::*fn)(), const char* what);
  // objects
  void ProcessDestroyQueue();
  void RetireComponent(Component* c);
  void DestroyTree(GameObject* go);
  void DestroySceneObjects(int sceneHandle);
  void Compact();
  // scenes
  void ProcessLoads();
  void DoLoad(const std::string& name, const SceneBuilder& builder);
  // timers
  void RunTimers();
  void RemoveFinishedTimers();

  ServiceTable m_services;
  TimeState m_time;
  std::vector<std::unique_ptr<GameObject>> m_objects;
  int m_freeObjects = 0;
  unsigned long long m_objectsVersion = 0;
  std::vector<std::unique_ptr<GameObject>> m_graveyard;
  std::vector<std::unique_ptr<Component>> m_componentGraveyard;
  std::vector<Component*> m_components;
  // The ones that want Update and the rest (same order): a frame walks only these, so
  // objects that do nothing cost it nothing.
  std::vector<Component*> m_frameComponents;
  bool m_componentsHaveHoles = false;
  std::vector<Handle<Component>> m_startQueue;
  std::vector<Handle<GameObject>> m_destroyQueue;
  std::vector<std::pair<Handle<GameObject>, Ticks>> m_delayedDestroy;  // with the scaled time it is due
  std::vector<Handle<Component>> m_componentDestroyQueue;
  RoutineScheduler m_routines;
  std::vector<Timer> m_timers;
  int m_buildDepth = 0;
  std::vector<Handle<GameObject>> m_buildPending;

  SceneTable m_scenes;
  std::vector<std::string> m_buildList;
  std::map<std::string, SceneBuilder> m_builders;
  SceneResolver m_resolver;
  std::vector<PendingLoad> m_loads;
  Runtime* m_previous = nullptr;
};

// Progress of an asynchronous scene load: 0 when asked, 0.9 once prepared, 1 when active.
class AsyncOperation {
 public:
  float progress = 0;
  bool isDone = false;
  bool failed = false;
  bool allowSceneActivation = true;
  Event<AsyncOperation*> completed;
  std::string sceneName;
};

}  // namespace engine
