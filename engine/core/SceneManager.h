#pragma once
#include <memory>
#include <string>

#include "engine/core/Runtime.h"

namespace engine {

// Scene loading by name or build index, always single mode: every object not kept across
// loads is destroyed. Synchronous loads happen at the end of the current frame.
struct SceneManager {
  static bool LoadScene(const std::string& name) { return Runtime::Get().RequestLoad(name); }
  static bool LoadScene(int buildIndex);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name) {
    return Runtime::Get().RequestLoadAsync(name);
  }
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  static Scene GetActiveScene() { return Runtime::Get().activeScene(); }
  static int sceneCountInBuildSettings() { return static_cast<int>(Runtime::Get().buildList().size()); }
  static std::string SceneNameAt(int buildIndex);
  static Event<Scene, int>& sceneLoaded() { return Runtime::Get().sceneLoaded; }
  static Event<Scene>& sceneUnloaded() { return Runtime::Get().sceneUnloaded; }
};

}  // namespace engine
