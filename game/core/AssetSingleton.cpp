#include "game/core/AssetSingleton.h"

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Runtime.h"
#include "engine/data/Resources.h"

namespace game {

namespace {
}

engine::GameObject* AssetSingletonBase::InstantiateNamed(const std::string& name) {
  std::string error;
  engine::GameObject* original = engine::Resources::LoadTemplate(name, &error);
  if (!original) {
    engine::Log::Error("Asset " + name + " não foi encontrado");
    // A broken file (rather than a missing one) deserves its own line.
    const bool broken = engine::Resources::Exists(name);
    if (broken) engine::Log::Error(error);
    // Nothing plays without it: end the run rather than wait for ever.
    engine::Runtime& rt = engine::Runtime::Get();
    if (rt.dataFault.empty())
      rt.dataFault = engine::Resources::ResourcePath(name) + (broken ? ": broken" : ": missing") +
                     ": the game cannot go on without the resource \"" + name + "\" (restore the file or reinstall the game)";
    rt.quitRequested = true;
    return nullptr;
  }
  return engine::Instantiate(original);
}

void AssetSingletonBase::RefuseCopy(engine::GameObject* copy, const std::string& name) {
  engine::Log::Error("Asset " + name + " não tem o componente " + name, copy);
  engine::DestroyImmediate(copy);
}

// Reflection of this file's types; the folder's list calls it.
void RegisterAssetSingletonTypes() {
  engine::Register<AssetSingletonBase>("AssetSingleton", "BaseBehaviour");
}

}  // namespace game
