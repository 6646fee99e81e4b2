/*
 * Keeps a level's camera behind the ball by steering a helper pivot and letting camera::Follow
 * ease the camera towards it. Each LateUpdate finds the target if needed, makes the pivot once,
 * fits the field of view to the screen, moves the pivot and then follows it. The pivot must be
 * moved before the follow, which reads its position and rotation.
 */
#include "game/player/LevelCamera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/data/TypeInfo.h"
#include "engine/render/Camera.h"
#include "game/player/camera.h"
#include "game/util/ScreenFit.h"

namespace game {

using namespace engine;

void LevelCamera::LateUpdate() {
  // Without a player the frame ends here, before m_placed is set, so the instant placement still
  // waits for the first frame that has a target.
  if (!target) {
    GameObject* player = FindWithTag("Player");
    if (!player) return;
    target = player->transform();
  }
  if (!m_pivot) {
    GameObject* go = GameObject::Create("CameraPivot");
    m_pivot = go->transform();
  }
  if (auto* cam = GetComponent<Camera>()) {
    // Taken once, because the next line overwrites fieldOfView; reading it again would feed an
    // already widened angle back in.
    if (m_baseFov <= 0.f) m_baseFov = cam->fieldOfView;
    cam->fieldOfView = FovForScreen(cam->aspect(), m_baseFov, minHorizontalFov, maxVerticalFov);
  }
  // At heading 0 with lookAhead 3, a ball at z = 10 puts the pivot at z = 13.
  const Quat facing = EulerToQuat(Vec3(0.f, heading, 0.f));
  m_pivot->setPosition(target->position() + facing * Vec3(0.f, 0.f, lookAhead));
  m_pivot->setRotation(facing);
  // The first frame stands where the follow would settle, instead of sweeping in.
  const float dt = m_placed ? Time::deltaTime() : 1e3f;
  camera::Follow(*transform(), *m_pivot, distance, height, heightDamping, rotationDamping, dt);
  m_placed = true;
}

// The pivot is created without a parent, so it does not go away with the camera's own object.
void LevelCamera::OnDestroy() {
  if (m_pivot) Destroy(m_pivot->gameObject());
}

// Reflection of this file's types; the folder's list calls it.
void RegisterLevelCameraTypes() {
  Register<LevelCamera>("LevelCamera", "Component")
      .Field("target", &LevelCamera::target, {.label = "Alvo", .readOnly = true})
      .Field("distance", &LevelCamera::distance, {.label = "Distância"})
      .Field("height", &LevelCamera::height, {.label = "Altura"})
      .Field("heightDamping", &LevelCamera::heightDamping, {.label = "Suavização da altura"})
      .Field("rotationDamping", &LevelCamera::rotationDamping, {.label = "Suavização da rotação"})
      .Field("heading", &LevelCamera::heading, {.label = "Direção", .tooltip = "graus em torno de y; 0 olha para +z"})
      .Field("lookAhead", &LevelCamera::lookAhead, {.label = "Olhar à frente"})
      .Field("minHorizontalFov", &LevelCamera::minHorizontalFov, {.label = "Campo de visão horizontal mínimo"})
      .Field("maxVerticalFov", &LevelCamera::maxVerticalFov, {.label = "Campo de visão vertical máximo"})
      .Command("SetHeading", +[](LevelCamera& c, const Value& v) { c.SetHeading(v.is_number() ? v.get<float>() : 0.f); }, true);
}

}  // namespace game
