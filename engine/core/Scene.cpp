/*
 * Answers questions about a scene by looking its handle up in the runtime at each call, so a Scene
 * value holds no pointer that could dangle. When the record is gone, the answers are false, empty,
 * -1 or 0.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {
// A Scene value may outlive its runtime (a test's ends): then it names nothing.
const SceneRecord* Record(int handle) { return Runtime::Exists() ? Runtime::Get().FindScene(handle) : nullptr; }
}  // namespace

bool Scene::IsValid() const { return Record(m_handle) != nullptr; }
// Can be false while IsValid is true: DoLoad clears the flag before it removes the record.
bool Scene::isLoaded() const {
  auto* s = Record(m_handle);
  return s && s->loaded;
}
std::string Scene::name() const {
  auto* s = Record(m_handle);
  return s ? s->name : std::string();
}
int Scene::buildIndex() const {
  auto* s = Record(m_handle);
  return s ? s->buildIndex : -1;
}
int Scene::rootCount() const {
  auto* s = Record(m_handle);
  return s ? static_cast<int>(s->roots.size()) : 0;
}
std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  if (auto* s = Record(m_handle))
    for (Transform* t : s->roots) out.push_back(t->gameObject());
  return out;
}

}  // namespace engine
