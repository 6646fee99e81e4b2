#pragma once
#include <algorithm>
#include <concepts>
#include <iterator>
#include <ranges>
#include <sstream>
#include <string>
#include <type_traits>

namespace game::SceneQuery {

// Conveniences over sequences and dictionaries.
struct Collections {
  // "[1,2]": each element followed by a comma, the last comma made the closing
  // bracket; "[]" when empty, "null" for no sequence. Text elements are written as
  // they are, nested sequences the same way, anything else by its stream form.
  template <std::ranges::input_range R>
  static std::string SequenceToString(R&& sequence) {
    std::string out = "[";
    for (auto&& element : sequence) out += ElementText(element) + ",";
    if (out.size() > 1)
      out.back() = ']';
    else
      out += "]";
    return out;
  }
  template <std::ranges::input_range R>
  static std::string SequenceToString(const R* sequence) {
    return sequence ? SequenceToString(*sequence) : std::string("null");
  }

  // Every element of `second` is somewhere in `first`.
  template <std::ranges::input_range A, std::ranges::input_range B>
  static bool ContainsAll(const A& first, const B& second) {
    for (auto&& wanted : second) {
      bool found = false;
      for (auto&& have : first)
        if (have == wanted) {
          found = true;
          break;
        }
      if (!found) return false;
    }
    return true;
  }

  // Position of the first element equal to `item` (or matching `predicate`), else -1.
  template <std::ranges::input_range R, class T>
    requires(!std::predicate<const T&, std::ranges::range_reference_t<R>>)
  static int IndexOf(R&& items, const T& item) {
    int i = 0;
    for (auto&& element : items) {
      if (element == item) return i;
      ++i;
    }
    return -1;
  }
  template <std::ranges::input_range R, class P>
    requires std::predicate<const P&, std::ranges::range_reference_t<R>>
  static int IndexOf(R&& items, const P& predicate) {
    int i = 0;
    for (auto&& element : items) {
      if (predicate(element)) return i;
      ++i;
    }
    return -1;
  }

  template <std::ranges::input_range R>
  static bool IsNullOrEmpty(const R* sequence) {
    return !sequence || std::ranges::begin(*sequence) == std::ranges::end(*sequence);
  }
  template <std::ranges::input_range R>
  static bool IsNullOrEmpty(R&& sequence) {
    return std::ranges::begin(sequence) == std::ranges::end(sequence);
  }

  // The stored value, else `fallback` (else the type's empty value).
  template <class Map, class Key>
  static typename Map::mapped_type GetValueOrDefault(const Map& dictionary, const Key& key) {
    return GetValueOrDefault(dictionary, key, typename Map::mapped_type{});
  }
  template <class Map, class Key>
  static typename Map::mapped_type GetValueOrDefault(const Map& dictionary, const Key& key, const typename Map::mapped_type& fallback) {
    const auto it = dictionary.find(key);
    return it == dictionary.end() ? fallback : it->second;
  }

 private:
  template <class T>
  static std::string ElementText(const T& element) {
    if constexpr (std::is_convertible_v<const T&, std::string>) {
      return std::string(element);
    } else if constexpr (std::ranges::input_range<const T&>) {
      return SequenceToString(element);
    } else {
      std::ostringstream out;
      out << element;
      return out.str();
    }
  }
};

}  // namespace game::SceneQuery
