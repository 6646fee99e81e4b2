#include "engine/core/Random.h"

namespace engine {

std::mt19937& Random::engine() {
  static std::mt19937 gen(12345u);
  return gen;
}
void Random::InitState(uint32_t seed) { engine().seed(seed); }

float Random::value() {
  // 24 random bits over 2^24 - 1 steps reach both 0 and 1 exactly.
  const uint32_t bits = engine()() >> 8;
  return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
}

float Random::Range(float a, float b) { return a + (b - a) * value(); }

int Random::Range(int a, int b) {
  if (b <= a) return a;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
  std::uniform_int_distribution<uint64_t> d(0, span - 1);
  return static_cast<int>(a + static_cast<int64_t>(d(engine())));
}

}  // namespace engine
