#pragma once
#include <string>

namespace engine {

// Easing curves. Every curve maps 0 to 0 and 1 to 1 exactly; Back and Elastic overshoot
// in between.
enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

class Easing {
 public:
  static constexpr int kCount = static_cast<int>(Ease::InOutBounce) + 1;
  // Eased progress for t in [0, 1] (t outside is clamped).
  static float Evaluate(Ease ease, float t);
  // "OutQuad", "outquad", "easeOutQuad", "easeoutquad" and "linear" all parse; false
  // when the name is none of the curves.
  static bool Parse(const std::string& name, Ease& out);
  static const char* Name(Ease ease);  // "InOutSine"
};

}  // namespace engine
