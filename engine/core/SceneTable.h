#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

class Transform;

// What the runtime knows of one scene.
struct SceneRecord {
  int handle = 0;
  std::string name;
  int buildIndex = -1;
  bool loaded = true;
  bool dormant = false;  // holds templates: never awake, never found
  std::vector<Transform*> roots;
};

// The scene records in creation order, starting with the three every runtime has: the
// scene kept across loads, the dormant one holding templates, and a first active one.
class SceneTable {
 public:
  SceneTable();
  SceneTable(const SceneTable&) = delete;
  SceneTable& operator=(const SceneTable&) = delete;

  SceneRecord* Find(int handle);
  const SceneRecord* Find(int handle) const;
  Scene Create(const std::string& name, int buildIndex);
  void Remove(int handle);
  // An unknown scene stands for the active one, so an object always has a root list.
  std::vector<Transform*>& Roots(Scene scene);
  // Every scene, creation order; a copy, since tearing scenes down changes the table.
  std::vector<int> Handles() const;
  // The game's scenes, creation order: neither the kept one nor the dormant one.
  std::vector<Scene> Loaded() const;

  Scene active() const { return Scene(m_active); }
  void SetActive(Scene s) { m_active = s.handle(); }
  Scene kept() const { return Scene(m_kept); }
  Scene dormant() const { return Scene(m_dormant); }

 private:
  std::vector<std::unique_ptr<SceneRecord>> m_records;
  int m_nextHandle = 1;
  int m_active = 0;
  int m_kept = 0;
  int m_dormant = 0;
};

}  // namespace engine
