#pragma once
#include <cstddef>
#include <iterator>
#include <ranges>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/util/FilterView.h"

namespace game::SceneQuery {

// Scene-object creation and queries. The query results are views read while they are
// iterated: nothing is gathered up front, each loop starts afresh from the object given,
// and a change to the scene made before the loop reaches a place is seen there.
struct SceneObjects {
  struct End {};

  // The direct children of an object, in child order.
  class Children : public std::ranges::view_base {
   public:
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
    Children() = default;
    explicit Children(engine::GameObject* parent) : m_parent(parent) {}
    Iterator begin() const { return Iterator(m_parent, 0); }
    End end() const { return {}; }

   private:
    engine::Handle<engine::GameObject> m_parent;
  };

  // The parent chain upward to the root, optionally starting with the object itself.
  class Ancestors : public std::ranges::view_base {
   public:
    class Iterator {
     public:
      using value_type = engine::GameObject*;
      using difference_type = std::ptrdiff_t;
      Iterator() = default;
      explicit Iterator(engine::GameObject* at) : m_at(at) {}
      engine::GameObject* operator*() const { return m_at.get(); }
      Iterator& operator++();
      void operator++(int) { ++*this; }
      bool operator==(End) const { return !m_at; }

     private:
      engine::Handle<engine::GameObject> m_at;
    };
    Ancestors() = default;
    Ancestors(engine::GameObject* from, bool includeSelf) : m_from(from), m_self(includeSelf) {}
    Iterator begin() const;
    End end() const { return {}; }

   private:
    engine::Handle<engine::GameObject> m_from;
    bool m_self = false;
  };

  // Depth first, pre-order: each child, then all of its descendants, then the next
  // child; optionally the object itself first. The iterator keeps only the path down
  // to where it is (one parent and child index a level).
  class Descendants : public std::ranges::view_base {
   public:
    class Iterator {
     public:
      using value_type = engine::GameObject*;
      using difference_type = std::ptrdiff_t;
      Iterator() = default;
      Iterator(engine::GameObject* root, bool includeSelf);
      engine::GameObject* operator*() const { return m_at.get(); }
      Iterator& operator++() {
        Advance();
        return *this;
      }
      void operator++(int) { Advance(); }
      bool operator==(End) const { return !m_at; }

     private:
      void Advance();
      std::vector<std::pair<engine::Handle<engine::GameObject>, int>> m_path;
      engine::Handle<engine::GameObject> m_at;
    };
    Descendants() = default;
    Descendants(engine::GameObject* root, bool includeSelf) : m_root(root), m_self(includeSelf) {}
    Iterator begin() const { return Iterator(m_root.get(), m_self); }
    End end() const { return {}; }

   private:
    engine::Handle<engine::GameObject> m_root;
    bool m_self = false;
  };

  static Children GetChildren(engine::GameObject* go) { return Children(go); }
  static Ancestors GetAncestors(engine::GameObject* go) { return Ancestors(go, false); }
  static Ancestors GetAncestorsAndSelf(engine::GameObject* go) { return Ancestors(go, true); }
  static Descendants GetDescendants(engine::GameObject* go) { return Descendants(go, false); }
  static Descendants GetDescendantsAndSelf(engine::GameObject* go) { return Descendants(go, true); }

  // A new object under `parent` with a reset local placement and the parent's layer:
  // a copy of `original` when one is given, else an empty object. Without a parent
  // the new object is returned where it was made.
  static engine::GameObject* AddChild(engine::GameObject* parent);
  static engine::GameObject* AddChild(engine::GameObject* parent, const std::string& name);
  static engine::GameObject* AddChild(engine::GameObject* parent, const engine::GameObject* original);
  // Local position 0, rotation identity, scale 1.
  static void Reset(engine::Transform* t);
  // Deactivates each direct child, then destroys it at the end of the frame.
  static void DestroyChildren(engine::GameObject* go);

  // The names from the root down, joined by "/".
  static std::string GetPath(engine::GameObject* go);
  // The topmost ancestor, or the object itself.
  static engine::GameObject* GetRoot(engine::GameObject* go);
  static bool IsAncestorOf(engine::GameObject* go, engine::GameObject* descendant);
  static bool IsDescendantOf(engine::GameObject* go, engine::GameObject* ancestor);

  // The elements of a sequence of objects on a layer (by number or name) or with a tag,
  // filtered while iterated. An unknown layer name matches nothing.
  template <std::ranges::viewable_range R>
  static auto OnLayer(R&& objects, int layer) {
    return Filtered(std::forward<R>(objects), [layer](engine::GameObject* go) { return go && go->layer() == layer; });
  }
  template <std::ranges::viewable_range R>
  static auto OnLayer(R&& objects, const std::string& layerName) {
    return OnLayer(std::forward<R>(objects), NameToLayer(layerName));
  }
  template <std::ranges::viewable_range R>
  static auto WithTag(R&& objects, std::string tag) {
    return Filtered(std::forward<R>(objects), [tag = std::move(tag)](engine::GameObject* go) { return go && go->tag == tag; });
  }

  // The layer of the object alone, or of the object and every descendant. A layer name
  // nobody defined is refused with an error naming the object.
  static void SetLayer(engine::GameObject* go, const std::string& layerName);
  static void SetLayers(engine::GameObject* go, int layer);
  static void SetLayers(engine::GameObject* go, const std::string& layerName);

  // The number of a named layer, -1 when no layer has that name (see LayerNames).
  static int NameToLayer(const std::string& layerName);
};

}  // namespace game::SceneQuery
