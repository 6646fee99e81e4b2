#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The random source of the simulation (gameplay); seeded by --seed for repeatable runs,
// and again by the level at its start so a recorded run draws the same numbers. Looks
// (editor colours, effects) draw from a stream of their own, so drawing more or less
// never shifts what the game draws.
class Random {
 public:
  static void InitState(uint32_t seed);
  // Integer in [minInclusive, maxExclusive); returns min when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // Float in [min, max], both ends included.
  static float Range(float minInclusive, float maxInclusive);
  static float value();  // [0, 1]
  static std::mt19937& engine();
  // The seed the gameplay stream was last given (12345 until someone seeds it).
  static uint32_t seed();

  // The stream for looks only.
  static void InitLooksState(uint32_t seed);
  static float LooksValue();  // [0, 1]
  static int LooksRange(int minInclusive, int maxExclusive);
};

}  // namespace engine
