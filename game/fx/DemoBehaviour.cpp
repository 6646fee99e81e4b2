#include "game/fx/DemoBehaviour.h"

#include "engine/data/TypeInfo.h"

namespace game {

// Reflection of this file's types; the folder's list calls it.
void RegisterDemoBehaviourTypes() {
  engine::Register<DemoBehaviour>("DemoBehaviour", "Component")
      .Field("wishlist", &DemoBehaviour::wishlist)
      .Field("points", &DemoBehaviour::points);
}

}  // namespace game
