#include "game/fx/MasterCube.h"

#include "engine/data/TypeInfo.h"

namespace game {

// Reflection of this file's types; the folder's list calls it.
void RegisterMasterCubeTypes() {
  engine::RegisterEnum<MasterCube::FaceSide>("FaceSide", {{"Front", 0}, {"Back", 1}, {"Left", 2}, {"Right", 3}, {"Top", 4}, {"Bottom", 5}});
  engine::Register<MasterCube>("MasterCube", "Component")
      .Field("offset", &MasterCube::offset)
      .Field("scale", &MasterCube::scale)
      .Field("rotation", &MasterCube::rotation);
}

}  // namespace game
