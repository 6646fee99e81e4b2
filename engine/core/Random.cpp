/*
 * Draws numbers from two separate generators, so Looks calls never shift the sequence behind value
 * and Range. Both start from fixed seeds, which makes a run repeatable as long as the order of
 * draws stays the same.
 */
#include "engine/core/Random.h"

namespace engine {

namespace {
constexpr uint32_t kDefaultSeed = 12345u;
uint32_t g_seed = kDefaultSeed;

std::mt19937& LooksEngine() {
  static std::mt19937 gen(kDefaultSeed ^ 0x9e3779b9u);
  return gen;
}

// 24 random bits over 2^24 - 1 steps reach both 0 and 1 exactly.
float UnitFloat(std::mt19937& gen) {
  // A float holds 24-bit integers exactly, so the top 24 bits convert without rounding.
  const uint32_t bits = gen() >> 8;
  return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
}

int IntIn(std::mt19937& gen, int a, int b) {
  // An empty or reversed range returns a without drawing, so the generator does not advance.
  if (b <= a) return a;
  // b is excluded: 2 to 5 has span 3 and yields 2, 3 or 4. The 64-bit subtraction keeps the full
  // int range from overflowing.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
  std::uniform_int_distribution<uint64_t> d(0, span - 1);
  return static_cast<int>(a + static_cast<int64_t>(d(gen)));
}
}  // namespace

std::mt19937& Random::engine() {
  static std::mt19937 gen(kDefaultSeed);
  return gen;
}
void Random::InitState(uint32_t seed) {
  // seed() reports this starting value, not how far the sequence has advanced.
  g_seed = seed;
  engine().seed(seed);
}
uint32_t Random::seed() { return g_seed; }

float Random::value() { return UnitFloat(engine()); }
void Random::InitLooksState(uint32_t seed) { LooksEngine().seed(seed); }
float Random::LooksValue() { return UnitFloat(LooksEngine()); }
int Random::LooksRange(int a, int b) { return IntIn(LooksEngine(), a, b); }

// value() can be exactly 1, so unlike the int version this one can reach b.
float Random::Range(float a, float b) { return a + (b - a) * value(); }

int Random::Range(int a, int b) { return IntIn(engine(), a, b); }

}  // namespace engine
