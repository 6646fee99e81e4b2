#pragma once
#include <functional>
#include <iterator>
#include <optional>
#include <ranges>
#include <utility>

namespace game {

// The elements of a view that pass a test, tested while iterated (every platform's
// standard library has views and iterators; not every one has a filter view yet).
template <std::ranges::view V, class P>
class FilterView : public std::ranges::view_interface<FilterView<V, P>> {
 public:
  FilterView() = default;
  FilterView(V base, P test) : m_base(std::move(base)), m_test(std::move(test)) {}

  class Iterator {
   public:
    using value_type = std::ranges::range_value_t<V>;
    using difference_type = std::ptrdiff_t;
    Iterator() = default;
    Iterator(const FilterView* view, std::ranges::iterator_t<V> at) : m_view(view), m_at(std::move(at)) { Skip(); }
    decltype(auto) operator*() const { return *m_at; }
    Iterator& operator++() {
      ++m_at;
      Skip();
      return *this;
    }
    void operator++(int) { ++*this; }
    bool operator==(std::default_sentinel_t) const { return m_at == std::ranges::end(m_view->m_base); }

   private:
    void Skip() {
      while (m_at != std::ranges::end(m_view->m_base) && !std::invoke(*m_view->m_test.f, *m_at)) ++m_at;
    }
    const FilterView* m_view = nullptr;
    std::ranges::iterator_t<V> m_at{};
  };

  Iterator begin() const { return Iterator(this, std::ranges::begin(m_base)); }
  std::default_sentinel_t end() const { return {}; }

 private:
  // A view must be assignable; a lambda is not, so it is kept in a box that rebuilds it.
  struct Box {
    std::optional<P> f;
    Box() = default;
    Box(P test) : f(std::move(test)) {}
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
  mutable V m_base{};
  Box m_test{};
};

template <std::ranges::viewable_range R, class P>
auto Filtered(R&& range, P test) {
  return FilterView<std::views::all_t<R>, P>(std::views::all(std::forward<R>(range)), std::move(test));
}

}  // namespace game
