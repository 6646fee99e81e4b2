#pragma once
#include <stdexcept>
#include <type_traits>

namespace game {

struct EnumerationExtensions {
  // True when every bit set in `check` is set in `value` (a check of 0 always holds).
  // Anything but an enumeration is refused.
  template <class E>
  static bool Has(E value, E check) {
    if constexpr (!std::is_enum_v<E>) {
      throw std::invalid_argument("Value provided is not an enumerated type!");
    } else {
      using Bits = std::make_unsigned_t<std::underlying_type_t<E>>;
      const Bits v = static_cast<Bits>(value), c = static_cast<Bits>(check);
      return (v & c) == c;
    }
  }
};

}  // namespace game
