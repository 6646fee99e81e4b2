#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

bool Scene::IsValid() const { return Runtime::Exists() && Runtime::Get().FindScene(m_handle) != nullptr; }
bool Scene::isLoaded() const {
  auto* s = Runtime::Exists() ? Runtime::Get().FindScene(m_handle) : nullptr;
  return s && s->loaded;
}
std::string Scene::name() const {
  auto* s = Runtime::Exists() ? Runtime::Get().FindScene(m_handle) : nullptr;
  return s ? s->name : std::string();
}
int Scene::buildIndex() const {
  auto* s = Runtime::Exists() ? Runtime::Get().FindScene(m_handle) : nullptr;
  return s ? s->buildIndex : -1;
}
int Scene::rootCount() const {
  auto* s = Runtime::Exists() ? Runtime::Get().FindScene(m_handle) : nullptr;
  return s ? static_cast<int>(s->roots.size()) : 0;
}
std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  auto* s = Runtime::Exists() ? Runtime::Get().FindScene(m_handle) : nullptr;
  if (s)
    for (Transform* t : s->roots) out.push_back(t->gameObject());
  return out;
}

}  // namespace engine
