#pragma once
#include <cstddef>
#include <iterator>

#include "engine/core/GameObject.h"

namespace game::SceneQuery {

struct SceneObjects {
  // The direct children of an object in child order, read while iterating: each loop
  // starts afresh from the object, and a child added meanwhile is seen.
  class Children {
   public:
    struct End {};
    class Iterator {
     public:
      using value_type = engine::GameObject*;
      using difference_type = std::ptrdiff_t;
      Iterator() = default;
      Iterator(engine::Handle<engine::GameObject> parent, int index) : m_parent(std::move(parent)), m_index(index) {}
      engine::GameObject* operator*() const;
      Iterator& operator++() {
        ++m_index;
        return *this;
      }
      void operator++(int) { ++m_index; }
      bool operator==(End) const;

     private:
      engine::Handle<engine::GameObject> m_parent;
      int m_index = 0;
    };
    explicit Children(engine::GameObject* parent) : m_parent(parent) {}
    Iterator begin() const { return Iterator(m_parent, 0); }
    End end() const { return {}; }

   private:
    engine::Handle<engine::GameObject> m_parent;
  };

  static Children GetChildren(engine::GameObject* go) { return Children(go); }
};

}  // namespace game::SceneQuery
