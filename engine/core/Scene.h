#pragma once
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A value naming a loaded (or once loaded) scene; compare, ask, never own.
class Scene {
 public:
  Scene() = default;
  explicit Scene(int handle) : m_handle(handle) {}
  int handle() const { return m_handle; }
  bool IsValid() const;
  bool isLoaded() const;
  std::string name() const;
  int buildIndex() const;
  int rootCount() const;
  std::vector<GameObject*> GetRootGameObjects() const;
  bool operator==(const Scene& o) const { return m_handle == o.m_handle; }
  bool operator!=(const Scene& o) const { return m_handle != o.m_handle; }

 private:
  int m_handle = 0;
};

}  // namespace engine
