// One frame of a scene of 100,000 objects that do nothing, with the game's kept objects
// (audio, event system) and a UI canvas beside them: what a frame costs must not grow
// with objects that ask for no calls. Headless, engine time only.
#include <benchmark/benchmark.h>

#include "app/lib/Composition.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Platform.h"
#include "engine/core/Runtime.h"
#include "engine/data/AssetsFolder.h"
#include "engine/data/Resources.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/fx/GameAudio.h"

namespace {

void IdleObjectsFrame(benchmark::State& state) {
  engine::Platform::setHeadless(true);
  engine::Runtime rt;
  app::AddServices(rt);
  engine::Resources::SetRoot(engine::AssetsFolder::Find());
  const int count = static_cast<int>(state.range(0));
  rt.BeginBuild();
  engine::GameObject::Create("Audio")->AddComponent<game::GameAudio>();
  engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
  for (int i = 0; i < count; ++i) {
    engine::GameObject* go = engine::GameObject::Create("Idle");
    if (i % 2) go->AddComponent<engine::MeshRenderer>();
  }
  rt.EndBuild();
  for (int i = 0; i < 3; ++i) rt.Frame(0.02);
  for (auto _ : state) rt.Frame(0.02);
  state.counters["objects"] = count;
}
BENCHMARK(IdleObjectsFrame)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
