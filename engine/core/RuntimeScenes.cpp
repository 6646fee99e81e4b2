// Scenes: resolving names to builders, and single-mode loads, now or at the end of a frame.
#include <exception>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

// A registered builder wins over the resolver, and a message from the resolver wins over the
// general one. error must come in empty: text left from an earlier call would be taken for the
// resolver's own when it returns no builder.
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
  // The name is resolved at request time, so the caller learns of an unknown scene from the return
  // value. The null op marks a synchronous load for ProcessLoads.
  m_loads.push_back(PendingLoad{name, nullptr, std::move(b), true, m_time.frameCount});
  return true;
}

std::shared_ptr<AsyncOperation> Runtime::RequestLoadAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  op->sceneName = name;
  // Queued without a builder: an unknown name isn't reported here but through op->failed, once
  // ProcessLoads tries to resolve it.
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
  // Works on a moved-out list, because a builder or an event handler may request another load.
  // That one lands in the fresh m_loads and waits for the next call instead of disturbing this
  // loop.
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
    // Activation needs a later frame than preparation, besides the caller's consent: prepared in
    // frame 10, a load is kept for the rest of frame 10 and can activate from frame 11.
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
  const std::vector<Scene> old = m_scenes.Loaded();
  for (Scene s : old) DestroySceneObjects(s.handle());
  const Scene previous = m_scenes.active();
  int buildIndex = -1;
  for (size_t i = 0; i < m_buildList.size(); ++i)
    if (m_buildList[i] == name) buildIndex = static_cast<int>(i);
  Scene scene = CreateScene(name, buildIndex);
  // Made active before the old scenes are removed: SceneTable::Roots falls back on the active
  // scene and needs its record to exist.
  m_scenes.SetActive(scene);
  for (Scene s : old) {
    // Handlers of sceneUnloaded still find the record, so the name can be read, but isLoaded
    // already answers false.
    if (SceneData* d = FindScene(s.handle())) d->loaded = false;
    sceneUnloaded(s);
    m_scenes.Remove(s.handle());
  }
  BeginBuild();
  try {
    builder();
  } catch (const std::exception& e) {
    Log::Error("Loading scene '" + name + "' failed: " + e.what());
  }
  EndBuild();
  // If previous was among the old scenes, its record is gone by now: handlers can compare it, but
  // its name reads as empty.
  activeSceneChanged(previous, scene);
  sceneLoaded(scene, 0);
}

}  // namespace engine
