#pragma once
#include <algorithm>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// Where an object stands in the hierarchy, as a search over every object meets it:
// the game's scenes in load order, then the kept scene, then roots and children in order.
// Compare two with <.
std::vector<int> TreePosition(const GameObject* go);

// The enabled components of one type, kept by the type itself (added in OnEnable,
// removed in OnDisable) so that a frame never searches every object for them. The list
// is in enable order; InTreeOrder gives the order a search over the objects would.
template <class T>
class EnabledList {
 public:
  void Add(T* c) {
    if (std::find(m_items.begin(), m_items.end(), c) == m_items.end()) m_items.push_back(c);
  }
  void Remove(T* c) { m_items.erase(std::remove(m_items.begin(), m_items.end(), c), m_items.end()); }
  const std::vector<T*>& items() const { return m_items; }

  // The live ones (active, enabled, not being destroyed), in hierarchy order.
  std::vector<T*> InTreeOrder() const {
    std::vector<T*> out;
    for (T* c : m_items)
      if (!c->destroyedFlag() && c->isActiveAndEnabled()) out.push_back(c);
    SortByTree(out);
    return out;
  }

  // Sorts a few components into hierarchy order (each position is worked out once).
  static void SortByTree(std::vector<T*>& list) {
    if (list.size() < 2) return;
    std::vector<std::pair<std::vector<int>, T*>> keyed;
    keyed.reserve(list.size());
    for (T* c : list) keyed.emplace_back(TreePosition(c->gameObject()), c);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < list.size(); ++i) list[i] = keyed[i].second;
  }

 private:
  std::vector<T*> m_items;
};

}  // namespace engine
