#pragma once
#include <cstdint>

namespace engine {

// The simulation counts time in whole nanoseconds. Sums of steps are then exact, so a
// fixed step or a deadline that falls on a frame boundary is never missed or doubled by
// rounding; the seconds game code reads are views of these counts.
using Ticks = std::int64_t;
inline constexpr Ticks kTicksPerSecond = 1'000'000'000;

// Nearest tick; a value exact in a float counts as the decimal it was written as.
// Saturates far past any run's length, so a huge delay means "never", not an overflow.
Ticks ToTicks(double seconds);
inline double ToSeconds(Ticks ticks) { return static_cast<double>(ticks) / static_cast<double>(kTicksPerSecond); }

// The engine's clock. Game code may change the settings; the runtime writes the rest.
struct TimeState {
  // Settings.
  double timeScale = 1;
  double fixedDeltaTime = 0.02;  // read as ticks at every fixed step, so a change applies at once
  double maximumDeltaTime = 1.0 / 3.0;

  // Seconds, derived from the ticks below. Inside a fixed step deltaTime is the step.
  double deltaTime = 0;
  double unscaledDeltaTime = 0;
  double time = 0;          // scaled time since start
  double unscaledTime = 0;  // real time since start (sum of frame times)
  double fixedTime = 0;
  long long frameCount = 0;
  long long fixedStepCount = 0;
  bool inFixedTimeStep = false;

  // The clock itself.
  Ticks deltaTicks = 0;          // this frame's scaled time (also inside a fixed step)
  Ticks unscaledDeltaTicks = 0;  // this frame's real time, capped
  Ticks timeTicks = 0;
  Ticks unscaledTimeTicks = 0;
  Ticks fixedTimeTicks = 0;
  Ticks fixedAccumulatorTicks = 0;  // scaled time not yet simulated by a fixed step

  Ticks fixedDeltaTicks() const { return ToTicks(fixedDeltaTime); }
  // How far the simulation is into the next fixed step, 0 to 1 (drawing interpolates by it).
  double fixedStepFraction() const;

  // Frame start: the capped frame time becomes ticks once, scaled and real time advance.
  void BeginFrame(double realDelta);
  // Adds this frame's scaled time to the fixed-step accumulator.
  void AccumulateFixed() { fixedAccumulatorTicks += deltaTicks; }
  // Takes one step out of the accumulator when it holds a whole one; false otherwise.
  bool BeginFixedStep();
  void EndFixedStep();
};

}  // namespace engine
