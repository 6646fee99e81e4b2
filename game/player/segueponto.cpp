/*
 * Runs the shared camera follow each frame toward an assigned target, which it never looks up by
 * itself.
 */
#include "game/player/segueponto.h"

#include "engine/core/Time.h"
#include "engine/data/TypeInfo.h"
#include "game/player/camera.h"

namespace game {

namespace {
}  // namespace

void segueponto::Update() {
  if (!target) return;
  // The easing is the camera's own, so a change there alters this follower too. It runs in Update,
  // so a target moved later in the frame is followed from its earlier position.
  camera::Follow(*transform(), *target, distance, height, heightDamping, rotationDamping, engine::Time::deltaTime());
}

// Reflection of this file's types; the folder's list calls it.
void RegisterseguepontoTypes() {
  engine::Register<segueponto>("segueponto", "Component")
                 .Field("target", &segueponto::target, {.label = "Alvo"})
                 .Field("distance", &segueponto::distance, {.label = "Distância"})
                 .Field("height", &segueponto::height, {.label = "Altura"})
                 .Field("heightDamping", &segueponto::heightDamping, {.label = "Suavização da altura"})
                 .Field("rotationDamping", &segueponto::rotationDamping, {.label = "Suavização da rotação"});
}

}  // namespace game
