#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

class Object;

// Shared between an object and every handle to it; `object` is cleared when the object
// is destroyed, so handles test empty afterwards.
struct ObjectLife {
  Object* object = nullptr;
};

// While an object tree is being copied, handles copied inside it are re-pointed from the
// original's objects to the copy's (see Instantiate).
struct CloneScope {
  CloneScope();
  ~CloneScope();
  CloneScope(const CloneScope&) = delete;
  CloneScope& operator=(const CloneScope&) = delete;
  // original life -> life of its copy (made before the copy itself exists)
  std::unordered_map<const ObjectLife*, std::shared_ptr<ObjectLife>> map;
  std::shared_ptr<ObjectLife> Reserve(const Object& original);
  static CloneScope* current();

 private:
  CloneScope* m_previous;
};

// Base of scene objects and components: identity, liveness and a name for logs.
class Object {
 public:
  Object();
  virtual ~Object();
  // Copies take the life reserved for them by a CloneScope, or a fresh one.
  Object(const Object& other);
  Object& operator=(const Object&) { return *this; }

  uint64_t instanceId() const { return m_id; }
  const std::shared_ptr<ObjectLife>& life() const { return m_life; }

  // "Root/Child/Leaf" for objects; components add " (Type)".
  virtual std::string Path() const = 0;
  virtual std::string TypeName() const = 0;

 private:
  std::shared_ptr<ObjectLife> m_life;
  uint64_t m_id;
};

// A reference to an object that tests empty once the object is destroyed.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* object) : m_life(object ? object->life() : nullptr) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Handle(const Handle<U>& other) : m_life(other.lifeRef()) {}
  Handle(const Handle& other) : m_life(Remap(other.m_life)) {}
  Handle(Handle&&) noexcept = default;
  Handle& operator=(const Handle& other) {
    m_life = other.m_life;
    return *this;
  }
  Handle& operator=(Handle&&) noexcept = default;
  Handle& operator=(T* object) {
    m_life = object ? object->life() : nullptr;
    return *this;
  }

  T* get() const { return m_life && m_life->object ? static_cast<T*>(m_life->object) : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Handle& o) const { return get() == o.get(); }
  bool operator==(const T* o) const { return get() == o; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  void reset() { m_life.reset(); }
  const std::shared_ptr<ObjectLife>& lifeRef() const { return m_life; }

 private:
  static std::shared_ptr<ObjectLife> Remap(const std::shared_ptr<ObjectLife>& life) {
    if (!life) return life;
    if (CloneScope* scope = CloneScope::current()) {
      auto it = scope->map.find(life.get());
      if (it != scope->map.end()) return it->second;
    }
    return life;
  }
  std::shared_ptr<ObjectLife> m_life;
};

// A member that is not copied when its owner is copied (runtime state such as a physics
// body or a GPU buffer): the copy starts from T{}.
template <class T>
struct Transient {
  T value{};
  Transient() = default;
  Transient(const Transient&) : value{} {}
  Transient& operator=(const Transient&) { return *this; }
  T* operator->() { return &value; }
  const T* operator->() const { return &value; }
  T& operator*() { return value; }
  const T& operator*() const { return value; }
};

}  // namespace engine
