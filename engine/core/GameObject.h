#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace engine {

class Component;
class Transform;

// A scene object: name, tag, layer, active flag, a Transform and components.
// Objects are owned by the runtime; code keeps Handle<GameObject>.
class GameObject final : public Object {
 public:
  // Creates an active object in the active scene (or in `scene`).
  static GameObject* Create(const std::string& name = "GameObject");
  static GameObject* Create(const std::string& name, Scene scene);
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  // Made at run time by the engine (mirror cameras): never written back to a file.
  bool dontSave = false;
  int layer() const { return m_layer; }
  void setLayer(int layer);
  bool CompareTag(const std::string& t) const { return tag == t; }

  bool activeSelf() const { return m_activeSelf; }
  bool activeInHierarchy() const { return m_activeInHierarchy; }
  void SetActive(bool value);

  Transform* transform() const { return m_transform; }
  Scene scene() const { return Scene(m_sceneHandle); }

  template <class T> T* AddComponent();
  // Adds a component made elsewhere (the scene loader builds them by type name).
  Component* AddComponent(std::unique_ptr<Component> component);
  template <class T> T* GetComponent() const;
  template <class T> std::vector<T*> GetComponents() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent(bool includeInactive = false) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

  std::string Path() const override;
  std::string TypeName() const override { return "GameObject"; }
  bool destroyed() const { return m_destroyed; }

  // Internal: used by Transform and the runtime.
  void RefreshActivation();
  void NotifyParentChanged();
  void NotifyChildrenChanged();
  void MoveToScene(Scene scene);

 private:
  friend class Runtime;
  friend class Component;
  GameObject();
  GameObject(const GameObject& other);  // copies name, tag, layer, active flag only
  void SetActiveInHierarchy(bool value);
  template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

  int m_layer = 0;
  bool m_activeSelf = true;
  bool m_activeInHierarchy = false;
  bool m_destroyed = false;
  bool m_dontDestroyOnLoad = false;
  int m_sceneHandle = 0;
  int m_slot = -1;
  Transform* m_transform = nullptr;
  std::vector<std::unique_ptr<Component>> m_components;
};

}  // namespace engine

#include "engine/core/Transform.h"
#include "engine/core/GameObjectImpl.h"
