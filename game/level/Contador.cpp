#include "game/level/Contador.h"

#include <algorithm>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/data/TypeInfo.h"

namespace game {

namespace {

// Live copies in the order they were created. Counting by creation order (rather than
// just counting) keeps the first one when two wake in the same build.
std::vector<engine::Handle<Contador>>& Live() {
  static std::vector<engine::Handle<Contador>> live;
  return live;
}
}  // namespace

void Contador::Awake() {
  auto& live = Live();
  std::erase_if(live, [](const engine::Handle<Contador>& h) { return !h || h->destroyedFlag(); });
  engine::DontDestroyOnLoad(gameObject());
  if (!live.empty()) {
    engine::Destroy(gameObject());
    return;
  }
  live.emplace_back(this);
}

// Reflection of this file's types; the folder's list calls it.
void RegisterContadorTypes() {
  engine::Register<Contador>("Contador", "Component");
}

}  // namespace game
