#pragma once
#include <stdexcept>
#include <type_traits>

namespace game {

struct EnumerationExtensions {
  // True when every bit set in `check` is set in `value` (a check of 0 always holds).
  // Anything but an enumeration is refused.
  template <class E>
  static bool Has(E value, E check) {
    const Bits<E> v = ToBits(value), c = ToBits(check);
    return (v & c) == c;
  }
  template <class E>
  static bool Missing(E value, E check) {
    return !Has(value, check);
  }
  // The value with the bits of `append` set.
  template <class E>
  static E Include(E value, E append) {
    return static_cast<E>(ToBits(value) | ToBits(append));
  }
  // The value with the bits of `remove` cleared.
  template <class E>
  static E Remove(E value, E remove) {
    return static_cast<E>(ToBits(value) & static_cast<Bits<E>>(~ToBits(remove)));
  }

 private:
  template <class E>
  struct BitsOf {
    using type = unsigned;
  };
  template <class E>
    requires std::is_enum_v<E>
  struct BitsOf<E> {
    using type = std::make_unsigned_t<std::underlying_type_t<E>>;
  };
  template <class E>
  using Bits = typename BitsOf<E>::type;

  template <class E>
  static Bits<E> ToBits(E value) {
    if constexpr (!std::is_enum_v<E>) {
      throw std::invalid_argument("Value provided is not an enumerated type!");
    } else {
      return static_cast<Bits<E>>(value);
    }
  }
};

}  // namespace game
