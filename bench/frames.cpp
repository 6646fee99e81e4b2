// Frame loop overhead: 10,000 headless frames of an empty scene, and of a scene with a
// few hundred objects with an updating component.
#include <benchmark/benchmark.h>

#include "engine/core/Component.h"
#include "engine/core/Objects.h"
#include "engine/core/Runtime.h"

namespace {
class Spinner : public engine::Component {
  TILTRUN_COMPONENT(Spinner)
 protected:
  void Update() override { transform()->Rotate({0, 1, 0}); }
};

void EmptyScene10kFrames(benchmark::State& state) {
  for (auto _ : state) {
    engine::Runtime rt;
    for (int i = 0; i < 10000; ++i) rt.Frame(1.0 / 60.0);
  }
}
BENCHMARK(EmptyScene10kFrames)->Unit(benchmark::kMillisecond);

void Frame500Spinners(benchmark::State& state) {
  engine::Runtime rt;
  for (int i = 0; i < 500; ++i) engine::GameObject::Create("S")->AddComponent<Spinner>();
  for (auto _ : state) rt.Frame(1.0 / 60.0);
}
BENCHMARK(Frame500Spinners)->Unit(benchmark::kMicrosecond);
}  // namespace
