/*
 * Turns an object's place in the hierarchy into a list of numbers, scene rank first, that sorts by
 * plain lexicographic comparison.
 */
#include "engine/ui/EnabledList.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace engine {

std::vector<int> TreePosition(const GameObject* go) {
  std::vector<int> path;
  for (const Transform* t = go->transform(); t; t = t->parent()) path.push_back(t->GetSiblingIndex());
  const Runtime& rt = Runtime::Get();
  const std::vector<Scene> loaded = rt.LoadedScenes();
  int rank = static_cast<int>(loaded.size());  // the kept scene comes after the game's
  for (size_t i = 0; i < loaded.size(); ++i)
    if (loaded[i] == go->scene()) rank = static_cast<int>(i);
  path.push_back(rank);
  // Indices were collected leaf first; sibling 1 under root 0 in scene 0 becomes {0, 0, 1}.
  std::reverse(path.begin(), path.end());
  return path;
}

}  // namespace engine
