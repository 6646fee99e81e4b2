/*
 * Owns the scene records and hands out integer handles to them. Lookups walk the list, which stays
 * short because loads remove the scenes they replace. The active, kept and dormant scenes are
 * remembered by handle, so the active one must be switched before its record is removed.
 */
#include "engine/core/SceneTable.h"

#include <algorithm>

namespace engine {

SceneTable::SceneTable() {
  m_kept = Create("DontDestroyOnLoad", -1).handle();
  m_dormant = Create("Templates", -1).handle();
  Find(m_dormant)->dormant = true;
  m_active = Create("Untitled", -1).handle();
}

SceneRecord* SceneTable::Find(int handle) {
  for (auto& s : m_records)
    if (s->handle == handle) return s.get();
  return nullptr;
}

const SceneRecord* SceneTable::Find(int handle) const {
  for (auto& s : m_records)
    if (s->handle == handle) return s.get();
  return nullptr;
}

// Handles count up from 1 and aren't reused, so a stale Scene can't name a newer scene and a
// default one, with handle 0, matches none. Records sit behind unique_ptr, so their addresses
// survive growth of the vector.
Scene SceneTable::Create(const std::string& name, int buildIndex) {
  auto s = std::make_unique<SceneRecord>();
  s->handle = m_nextHandle++;
  s->name = name;
  s->buildIndex = buildIndex;
  const int h = s->handle;
  m_records.push_back(std::move(s));
  return Scene(h);
}

void SceneTable::Remove(int handle) {
  m_records.erase(std::remove_if(m_records.begin(), m_records.end(), [handle](auto& s) { return s->handle == handle; }),
                  m_records.end());
}

std::vector<Transform*>& SceneTable::Roots(Scene scene) {
  SceneRecord* s = Find(scene.handle());
  if (!s) s = Find(m_active);
  return s->roots;
}

std::vector<int> SceneTable::Handles() const {
  std::vector<int> out;
  for (auto& s : m_records) out.push_back(s->handle);
  return out;
}

std::vector<Scene> SceneTable::Loaded() const {
  std::vector<Scene> out;
  for (auto& s : m_records)
    if (!s->dormant && s->handle != m_kept) out.push_back(Scene(s->handle));
  return out;
}

}  // namespace engine
