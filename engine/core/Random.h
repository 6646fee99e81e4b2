#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The one random source of the simulation; seeded by --seed for repeatable runs.
class Random {
 public:
  static void InitState(uint32_t seed);
  // Integer in [minInclusive, maxExclusive); returns min when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // Float in [min, max], both ends included.
  static float Range(float minInclusive, float maxInclusive);
  static float value();  // [0, 1]
  static std::mt19937& engine();
};

}  // namespace engine
