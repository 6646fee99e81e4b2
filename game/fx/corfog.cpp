#include "game/fx/corfog.h"

#include "engine/data/TypeInfo.h"
#include "engine/render/RenderSettings.h"

namespace game {

// Every collider counts, not only the player's.
void corfog::OnTriggerEnter(engine::Collider*) { engine::RenderSettings::setFogColor(themePack_Pastel); }

// Reflection of this file's types; the folder's list calls it.
void RegistercorfogTypes() { engine::Register<corfog>("corfog", "Component").Field("themePack_Pastel", &corfog::themePack_Pastel); }

}  // namespace game
