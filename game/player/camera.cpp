/*
 * Moves a follower a fraction of the way toward its place behind a target, then turns it to face
 * the target. The follow keeps no state: the last heading and height are read back from the
 * follower's own transform, so anything else that moves it shifts where the easing starts.
 */
#include "game/player/camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/data/TypeInfo.h"

namespace game {

namespace {
}  // namespace

void camera::Follow(engine::Transform& self, const engine::Transform& target, float distance, float height, float heightDamping,
                    float rotationDamping, float dt) {
  const engine::Vec3 goal = target.position();
  const float wantedHeading = target.eulerAngles().y;
  const float wantedHeight = goal.y + height;
  // The shorter way round: 350 to 10 degrees turns 20, not 340.
  const float heading = engine::LerpAngle(self.eulerAngles().y, wantedHeading, rotationDamping * dt);
  // The clamp stops a long frame from overshooting: damping 2 over 0.6 s would be 1.2 and becomes
  // 1, landing exactly on the wanted height.
  const float newHeight = glm::mix(self.position().y, wantedHeight, engine::Clamp01(heightDamping * dt));
  // Only heading and height are eased; the horizontal distance is exact at once. At heading 0 and
  // distance 10 the follower stands at the target's z minus 10.
  const engine::Vec3 back = engine::EulerToQuat(engine::Vec3(0.f, heading, 0.f)) * engine::Vec3(0.f, 0.f, 1.f) * distance;
  engine::Vec3 p = goal - back;
  p.y = newHeight;
  self.setPosition(p);
  // Must come after the move, since the direction depends on the new position.
  self.LookAt(goal);
}

void camera::LateUpdate() {
  engine::GameObject* player = engine::FindWithTag("Player");
  if (!player) {
    // With no player the camera stays where it is.
    target = {};
    return;
  }
  target = player->transform();
  Follow(*transform(), *target, distance, height, heightDamping, rotationDamping, engine::Time::deltaTime());
}

// Reflection of this file's types; the folder's list calls it.
void RegistercameraTypes() {
  engine::Register<camera>("camera", "Component")
                 .Field("target", &camera::target, {.label = "Alvo", .readOnly = true})
                 .Field("distance", &camera::distance, {.label = "Distância"})
                 .Field("height", &camera::height, {.label = "Altura"})
                 .Field("heightDamping", &camera::heightDamping, {.label = "Suavização da altura"})
                 .Field("rotationDamping", &camera::rotationDamping, {.label = "Suavização da rotação"});
}

}  // namespace game
