#include "engine/core/TimeState.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <system_error>

#include "engine/core/FloatText.h"

namespace engine {

namespace {
// About 31 years: beyond any run, and far enough from the int64 limit that adding it to
// the clock cannot overflow.
constexpr double kMaxTicks = 1e18;

Ticks RoundTicks(double ticks) {
  if (std::isnan(ticks)) return 0;
  return static_cast<Ticks>(std::llround(std::clamp(ticks, -kMaxTicks, kMaxTicks)));
}

// A value that is exactly a float was most likely given as one (Invoke, Destroy, a float
// setting): read it as the decimal it was written as, so 0.1f is 0.1 s and falls due on
// the frame it names rather than one later for its 1.5 ns of binary excess.
double AsWritten(double seconds) {
  if (!(std::fabs(seconds) <= std::numeric_limits<float>::max())) return seconds;
  const float f = static_cast<float>(seconds);
  if (static_cast<double>(f) != seconds) return seconds;
  return FloatText::ParseDouble(FloatText::Shortest(f)).value_or(seconds);  // shortest that reads back as f
}
}  // namespace

Ticks ToTicks(double seconds) { return RoundTicks(AsWritten(seconds) * static_cast<double>(kTicksPerSecond)); }

double TimeState::fixedStepFraction() const {
  const Ticks step = fixedDeltaTicks();
  if (step <= 0) return 1;
  return static_cast<double>(fixedAccumulatorTicks) / static_cast<double>(step);
}

void TimeState::BeginFrame(double realDelta) {
  if (!(realDelta >= 0) || !std::isfinite(realDelta)) realDelta = 0;
  frameCount++;
  unscaledDeltaTicks = ToTicks(std::min(realDelta, maximumDeltaTime));
  deltaTicks = RoundTicks(static_cast<double>(unscaledDeltaTicks) * timeScale);
  unscaledTimeTicks += unscaledDeltaTicks;
  timeTicks += deltaTicks;
  unscaledDeltaTime = ToSeconds(unscaledDeltaTicks);
  deltaTime = ToSeconds(deltaTicks);
  unscaledTime = ToSeconds(unscaledTimeTicks);
  time = ToSeconds(timeTicks);
}

bool TimeState::BeginFixedStep() {
  const Ticks step = fixedDeltaTicks();
  if (step <= 0 || fixedAccumulatorTicks < step) return false;
  fixedAccumulatorTicks -= step;
  fixedTimeTicks += step;
  fixedStepCount++;
  inFixedTimeStep = true;
  deltaTime = ToSeconds(step);
  fixedTime = ToSeconds(fixedTimeTicks);
  return true;
}

void TimeState::EndFixedStep() {
  inFixedTimeStep = false;
  deltaTime = ToSeconds(deltaTicks);
}

}  // namespace engine
