// Tween engine cost: one frame's advance of 10,000 simultaneous tweens, moving objects
// (position writes through their transforms) and driving plain values. The goal is well
// under a millisecond a frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/async/Tween.h"
#include "engine/core/Objects.h"
#include "engine/core/Runtime.h"

namespace {
constexpr int kTweens = 10000;
constexpr float kFrame = 1.f / 60.f;

void Advance10kMoveTweens(benchmark::State& state) {
  engine::Runtime rt;
  for (int i = 0; i < kTweens; ++i) {
    engine::Transform* t = engine::GameObject::Create("T")->transform();
    // Endless ping-pong with varied curves, so nothing finishes while measuring.
    engine::Tween::MoveTo(t, {static_cast<float>(i % 100), 1, 2}, 1.f + static_cast<float>(i % 7) * 0.1f)
        .SetEase(static_cast<engine::Ease>(i % engine::Easing::kCount))
        .SetLoops(-1, engine::LoopType::PingPong);
  }
  engine::TweenEngine& te = engine::TweenEngine::Current();
  te.Tick(kFrame, kFrame);  // every tween begun
  for (auto _ : state) te.Tick(kFrame, kFrame);
  state.counters["tweens"] = te.playingCount();
}
BENCHMARK(Advance10kMoveTweens)->Unit(benchmark::kMicrosecond);

// Also at 1,000: the cost per tween there shows how much of it is memory traffic.
void AdvanceValueTweens(benchmark::State& state) {
  engine::Runtime rt;
  const int n = static_cast<int>(state.range(0));
  std::vector<float> values(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i)
    engine::Tween::ValueTo(0, 1, 2, [&values, i](float v) { values[static_cast<size_t>(i)] = v; })
        .SetEase(static_cast<engine::Ease>(i % engine::Easing::kCount))
        .SetLoops(-1);
  engine::TweenEngine& te = engine::TweenEngine::Current();
  te.Tick(kFrame, kFrame);
  for (auto _ : state) te.Tick(kFrame, kFrame);
  benchmark::DoNotOptimize(values.data());
}
BENCHMARK(AdvanceValueTweens)->Arg(1000)->Arg(kTweens)->Unit(benchmark::kMicrosecond);

// The whole frame around them, for scale: the runtime's own per-frame work included.
void Frame10kMoveTweens(benchmark::State& state) {
  engine::Runtime rt;
  for (int i = 0; i < kTweens; ++i)
    engine::Tween::MoveTo(engine::GameObject::Create("T")->transform(), {1, 2, 3}, 1.f).SetLoops(-1, engine::LoopType::PingPong);
  rt.Frame(kFrame);
  for (auto _ : state) rt.Frame(kFrame);
}
BENCHMARK(Frame10kMoveTweens)->Unit(benchmark::kMicrosecond);
}  // namespace
