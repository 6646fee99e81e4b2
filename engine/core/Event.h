#pragma once
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// A typed event. Handlers are compared by key: a (target, member function) pair, or the
// token returned by Add(fn). Remove takes out the most recently added equal handler.
// Adding or removing during a raise is safe: the raise calls the handlers present when
// it began that have not been removed since. Copying an owner does not copy listeners.
template <class... Args>
class Event {
 public:
  struct Key {
    const void* target = nullptr;
    std::array<unsigned char, 16> method{};
    bool operator==(const Key&) const = default;
  };

  Event() = default;
  Event(const Event&) {}
  Event& operator=(const Event&) { return *this; }

  template <class T, class M>
  void Add(T* target, M method) {
    Add(MakeKey(target, method), [target, method](Args... a) { (target->*method)(a...); });
  }
  template <class T, class M>
  void Remove(T* target, M method) {
    Remove(MakeKey(target, method));
  }
  // Adds a free handler; keep the returned key to remove it.
  Key Add(std::function<void(Args...)> fn) {
    Key k;
    k.target = reinterpret_cast<const void*>(++m_nextToken);
    Add(k, std::move(fn));
    return k;
  }
  void Add(const Key& key, std::function<void(Args...)> fn) {
    m_handlers.push_back(std::make_shared<Entry>(Entry{key, std::move(fn), false}));
  }
  void Remove(const Key& key) {
    for (auto it = m_handlers.rbegin(); it != m_handlers.rend(); ++it) {
      if ((*it)->key == key) {
        (*it)->removed = true;
        m_handlers.erase(std::next(it).base());
        return;
      }
    }
  }
  void Clear() {
    for (auto& h : m_handlers) h->removed = true;
    m_handlers.clear();
  }
  int Count() const { return static_cast<int>(m_handlers.size()); }
  template <class T, class M>
  int Count(T* target, M method) const {
    Key k = MakeKey(target, method);
    int n = 0;
    for (auto& h : m_handlers) n += h->key == k;
    return n;
  }

  void Invoke(Args... args) {
    if (m_handlers.empty()) return;
    auto snapshot = m_handlers;
    for (auto& h : snapshot)
      if (!h->removed) h->fn(args...);
  }
  void operator()(Args... args) { Invoke(args...); }

 private:
  struct Entry {
    Key key;
    std::function<void(Args...)> fn;
    bool removed;
  };
  template <class T, class M>
  static Key MakeKey(T* target, M method) {
    static_assert(sizeof(M) <= 16, "member pointer too large");
    Key k;
    k.target = static_cast<const void*>(target);
    std::memcpy(k.method.data(), &method, sizeof(M));
    return k;
  }
  std::vector<std::shared_ptr<Entry>> m_handlers;
  uintptr_t m_nextToken = 0;
};

}  // namespace engine
