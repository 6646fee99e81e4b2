#pragma once
#include <cstddef>
#include <functional>
#include <iterator>
#include <optional>
#include <ranges>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace game {

// A view of a sequence that calls an action on each element just before handing it out.
// Nothing runs until it is iterated; each loop runs the actions again.
template <std::ranges::view V, class F>
class LazyEachView : public std::ranges::view_interface<LazyEachView<V, F>> {
 public:
  LazyEachView() = default;
  LazyEachView(V base, F action) : m_base(std::move(base)), m_action(Box(std::move(action))) {}

 private:
  // A view must be assignable; a lambda is not, so it is kept in a box that rebuilds it.
  struct Box {
    std::optional<F> f;
    Box() = default;
    explicit Box(F action) : f(std::move(action)) {}
    Box(const Box&) = default;
    Box(Box&&) = default;
    Box& operator=(const Box& o) {
      if (this != &o) {
        f.reset();
        if (o.f) f.emplace(*o.f);
      }
      return *this;
    }
    Box& operator=(Box&& o) noexcept {
      if (this != &o) {
        f.reset();
        if (o.f) f.emplace(std::move(*o.f));
      }
      return *this;
    }
  };

 public:

  class Iterator {
   public:
    using value_type = std::ranges::range_value_t<V>;
    using difference_type = std::ptrdiff_t;
    Iterator() = default;
    Iterator(const LazyEachView* view, std::ranges::iterator_t<V> at) : m_view(view), m_at(std::move(at)) { Visit(); }
    decltype(auto) operator*() const { return *m_at; }
    Iterator& operator++() {
      ++m_at;
      Visit();
      return *this;
    }
    void operator++(int) { ++*this; }
    bool operator==(std::default_sentinel_t) const { return m_at == std::ranges::end(m_view->m_base); }

   private:
    void Visit() {
      if (m_at != std::ranges::end(m_view->m_base)) std::invoke(*m_view->m_action.f, *m_at);
    }
    const LazyEachView* m_view = nullptr;
    std::ranges::iterator_t<V> m_at{};
  };

  Iterator begin() const { return Iterator(this, std::ranges::begin(m_base)); }
  std::default_sentinel_t end() const { return {}; }

 private:
  friend class Iterator;
  // Views such as a filter are iterated only as non-const.
  mutable V m_base{};
  Box m_action{};
};

struct CollectionExtension {
  // Calls `action` for every element in order. The loop's iterator is released on the way
  // out, also when `action` throws (the error goes on to the caller).
  template <class Sequence, class Action>
  static void Each(Sequence&& sequence, Action&& action) {
    for (auto&& element : sequence) action(element);
  }

  // The same elements, `action` called on each just before it is handed out.
  template <std::ranges::viewable_range R, class Action>
  static auto LazyEach(R&& sequence, Action action) {
    using V = std::views::all_t<R>;
    return LazyEachView<V, Action>(std::views::all(std::forward<R>(sequence)), std::move(action));
  }

  // A uniformly chosen element (the engine's random source), or the element type's
  // empty value when there is none. A sequence without random access is copied first.
  template <std::ranges::input_range R>
  static std::ranges::range_value_t<R> Random(R&& sequence) {
    using T = std::ranges::range_value_t<R>;
    if constexpr (std::ranges::random_access_range<R> && std::ranges::sized_range<R>) {
      const auto n = static_cast<int>(std::ranges::size(sequence));
      if (n == 0) return T{};
      return std::ranges::begin(sequence)[engine::Random::Range(0, n)];
    } else {
      std::vector<T> copy;
      for (auto&& element : sequence) copy.push_back(element);
      return Random(copy);
    }
  }

  // An opaque colour with red, green and blue bytes in 0..254 from the engine's random
  // source (drawn blue, green, red).
  static engine::Color randomColor();
};

}  // namespace game
