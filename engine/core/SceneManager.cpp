/*
 * Turns build indices into names, so that loading by index runs through the same requests as
 * loading by name. A synchronous load with an index outside the list is refused at once, while an
 * asynchronous one still returns an operation, which carries the failure.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Log.h"

namespace engine {

std::string SceneManager::SceneNameAt(int buildIndex) {
  const auto& list = Runtime::Get().buildList();
  if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) return {};
  return list[static_cast<size_t>(buildIndex)];
}

bool SceneManager::LoadScene(int buildIndex) {
  std::string name = SceneNameAt(buildIndex);
  if (name.empty()) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded because it is not in the build list");
    return false;
  }
  return LoadScene(name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  std::string name = SceneNameAt(buildIndex);
  if (name.empty()) name = "#" + std::to_string(buildIndex);  // fails when prepared, with the error
  return LoadSceneAsync(name);
}

}  // namespace engine
