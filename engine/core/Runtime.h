#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

namespace engine {

class Component;
class GameObject;
class Transform;
class AsyncOperation;

// Points in the frame where engine services (input, physics, tweens, rendering, the
// preferences store) plug in.
enum class FramePhase { PollInput, PhysicsStep, AfterUpdate, Render, EndOfFrame };

struct TimeState {
  double deltaTime = 0;
  double unscaledDeltaTime = 0;
  double fixedDeltaTime = 0.02;
  double timeScale = 1;
  double time = 0;            // scaled time since start
  double unscaledTime = 0;    // real time since start (sum of frame times)
  double fixedTime = 0;
  double maximumDeltaTime = 1.0 / 3.0;
  long long frameCount = 0;
  long long fixedStepCount = 0;
  bool inFixedTimeStep = false;
  double fixedAccumulator = 0;
};

// The one engine instance: objects, scenes, the frame loop, routines and timers.
// Tests make their own; the game makes one in main.
class Runtime {
 public:
  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;
  static Runtime& Get();
  static bool Exists();

  // Runs one frame of `realDelta` seconds in the documented order.
  void Frame(double realDelta);
  TimeState& time() { return m_time; }

  int AddHook(FramePhase phase, std::function<void()> fn, int order = 0);
  void RemoveHook(int id);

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
  struct SceneData {
    int handle = 0;
    std::string name;
    int buildIndex = -1;
    bool loaded = true;
    bool dormant = false;  // holds templates: never awake, never found
    std::vector<Transform*> roots;
  };
  SceneData* FindScene(int handle);
  const SceneData* FindScene(int handle) const;
  std::vector<Transform*>& RootTransforms(Scene scene);
  Scene activeScene() const { return Scene(m_activeScene); }
  void SetActiveScene(Scene s) { m_activeScene = s.handle(); }
  Scene dontDestroyOnLoadScene() const { return Scene(m_ddolScene); }
  Scene dormantScene() const { return Scene(m_dormantScene); }
  std::vector<Scene> LoadedScenes() const;  // user scenes, load order
  Scene CreateScene(const std::string& name, int buildIndex);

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

  // --- routines and timers
  Coroutine StartRoutine(Routine routine, Component* owner);
  void StopRoutine(const Coroutine& c);
  void StopRoutinesOf(const Component* owner);
  void AddTimer(Component* owner, const std::string& method, double delay, double interval);
  void CancelTimers(const Component* owner, const std::string* method);
  bool HasTimer(const Component* owner, const std::string& method) const;

  // --- internal registration
  void RegisterComponent(Component* c);
  void UnregisterComponent(Component* c);
  void QueueStart(Component* c);
  int componentCount() const;
  int objectCount() const { return static_cast<int>(m_objects.size()) - m_freeObjects; }

  bool quitRequested = false;

 private:
  friend class GameObject;
  friend class Component;
  struct Hook {
    int id;
    FramePhase phase;
    int order;
    std::function<void()> fn;
  };
  struct Timer {
    Handle<Component> owner;
    std::string method;
    double next;
    double interval;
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
  void RunFixedSteps();
  void RunStarts();
  void RunRoutines(WaitKind phaseKind);
  void Resume(const std::shared_ptr<RoutineState>& r);
  void RunTimers();
  void ProcessDestroyQueue();
  void ProcessLoads();
  void DoLoad(const std::string& name, const SceneBuilder& builder);
  void DestroyTree(GameObject* go);
  void CallSafely(Component* c, void (Component::*fn)(), const char* what);
  void Compact();
  int NewSceneHandle() { return m_nextSceneHandle++; }

  TimeState m_time;
  std::vector<std::unique_ptr<GameObject>> m_objects;
  int m_freeObjects = 0;
  std::vector<std::unique_ptr<GameObject>> m_graveyard;
  std::vector<std::unique_ptr<Component>> m_componentGraveyard;
  std::vector<Component*> m_components;
  bool m_componentsHaveHoles = false;
  std::vector<Handle<Component>> m_startQueue;
  std::vector<Handle<GameObject>> m_destroyQueue;
  std::vector<std::pair<Handle<GameObject>, double>> m_delayedDestroy;
  std::vector<Handle<Component>> m_componentDestroyQueue;
  std::vector<std::shared_ptr<RoutineState>> m_routines;
  std::vector<Timer> m_timers;
  std::vector<Hook> m_hooks;
  int m_nextHook = 1;
  int m_buildDepth = 0;
  std::vector<Handle<GameObject>> m_buildPending;

  std::vector<std::unique_ptr<SceneData>> m_scenes;
  int m_nextSceneHandle = 1;
  int m_activeScene = 0;
  int m_ddolScene = 0;
  int m_dormantScene = 0;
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
