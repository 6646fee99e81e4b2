/*
 * Maps progress from 0 to 1 onto an eased value with a closed formula per curve, and turns curve
 * names into enum values and back. Evaluate settles the ends first and then picks the formula;
 * Parse and Name share one table indexed by the enum's value.
 */
#include "engine/async/Easing.h"

#include <cctype>
#include <cmath>

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979323846f;
// With this factor InBack dips to about -0.1, near t = 0.42. InOutBack halves its output, so it
// uses the larger kBackInOut to keep a dip of about the same depth.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

// Parse casts the index found here to Ease and Name looks up by it, so the order must follow the
// enum.
const char* const kNames[Easing::kCount] = {
    "Linear",
    "InSine", "OutSine", "InOutSine",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InBack", "OutBack", "InOutBack",
    "InElastic", "OutElastic", "InOutElastic",
    "InBounce", "OutBounce", "InOutBounce",
};

inline float P2(float x) { return x * x; }
inline float P3(float x) { return x * x * x; }
inline float P4(float x) { return P2(x) * P2(x); }
inline float P5(float x) { return P4(x) * x; }

// Four pieces of one parabola, each shifted to meet the next at 1: at t = 1 / d the first gives n
// / (d * d) = 1, and the second gives 7.5625 * (0.5 / 2.75)^2 + 0.75 = 1.
float OutBounce(float t) {
  const float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

std::string Lower(const std::string& s) {
  std::string out;
  for (char c : s)
    if (c != ' ' && c != '_' && c != '-') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}
}  // namespace

// NaN fails t > 0 too and gives 0. Between the ends, Back and Elastic curves can leave the range 0
// to 1.
float Easing::Evaluate(Ease ease, float t) {
  // The ends are exact for every curve, whatever rounding the formulas would give.
  if (!(t > 0)) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    // The two halves meet at 0.5: t = 0.25 gives 0.125, and t = 0.75 gives 1 - 0.25 / 2 = 0.875.
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - P2(-2 * t + 2) / 2;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - P3(1 - t);
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - P3(-2 * t + 2) / 2;
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: return 1 - P4(1 - t);
    case Ease::InOutQuart: return t < 0.5f ? 8 * P4(t) : 1 - P4(-2 * t + 2) / 2;
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: return 1 - P5(1 - t);
    case Ease::InOutQuint: return t < 0.5f ? 16 * P5(t) : 1 - P5(-2 * t + 2) / 2;
    // At t = 0 this would be 2^-10, about 0.001, so the early return is what makes the start
    // exact.
    case Ease::InExpo: return std::exp2(10 * t - 10);
    case Ease::OutExpo: return 1 - std::exp2(-10 * t);
    case Ease::InOutExpo: return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(-20 * t + 10)) / 2;
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - P2(-2 * t + 2)) + 1) / 2;
    case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack: return 1 + (kBack + 1) * P3(t - 1) + kBack * P2(t - 1);
    case Ease::InOutBack:
      return t < 0.5f ? (P2(2 * t) * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2
                      : (P2(2 * t - 2) * ((kBackInOut + 1) * (t * 2 - 2) + kBackInOut) + 2) / 2;
    case Ease::InElastic:
      return -std::exp2(10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
    case Ease::OutElastic:
      return std::exp2(-10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
    case Ease::InOutElastic: {
      const float c = 2 * kPi / 4.5f;
      return t < 0.5f ? -(std::exp2(20 * t - 10) * std::sin((20 * t - 11.125f) * c)) / 2
                      : (std::exp2(-20 * t + 10) * std::sin((20 * t - 11.125f) * c)) / 2 + 1;
    }
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    // At t = 0.25 this is (1 - OutBounce(0.5)) / 2 = (1 - 0.765625) / 2, about 0.117.
    case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
  }
  // A value with no case above acts as Linear.
  return t;
}

// Case, spaces, '_' and '-' don't count: "ease-out_quad" becomes "easeoutquad", then "outquad". A
// bare "ease" is left whole and matches nothing. On failure out keeps its value.
bool Easing::Parse(const std::string& name, Ease& out) {
  std::string key = Lower(name);
  if (key.rfind("ease", 0) == 0 && key.size() > 4) key = key.substr(4);
  for (int i = 0; i < kCount; ++i)
    if (Lower(kNames[i]) == key) {
      out = static_cast<Ease>(i);
      return true;
    }
  return false;
}

const char* Easing::Name(Ease ease) {
  const int i = static_cast<int>(ease);
  return i >= 0 && i < kCount ? kNames[i] : "Linear";
}

}  // namespace engine
