// Benchmarks register the engine's and the game's types first, as the executable does.
#include <benchmark/benchmark.h>

#include "app/lib/Composition.h"

int main(int argc, char** argv) {
  app::RegisterAllTypes();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
