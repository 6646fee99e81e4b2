#include "game/player/CameraFollow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/data/TypeInfo.h"

namespace game {

namespace {
}  // namespace

void CameraFollow::Start() { StartCoroutine(FindTarget()); }

engine::Routine CameraFollow::FindTarget() {
  // Wait for the whole scene, ball included, to be created and placed.
  co_await engine::EndOfFrame();
  if (engine::GameObject* player = engine::FindWithTag("Player")) {
    target = player->transform();
    started = true;
  }
}

void CameraFollow::Update() {
  if (!started) return;
  engine::Vec3 p = transform()->position();
  if (isFinished) {
    p.z -= zOffset * engine::Time::deltaTime();
  } else {
    if (!target) return;  // the ball is gone: hold still
    p.z = target->position().z + zOffset;
  }
  transform()->setPosition(p);
}

// Reflection of this file's types; the folder's list calls it.
void RegisterCameraFollowTypes() {
  engine::Register<CameraFollow>("CameraFollow", "Component")
                 .Field("target", &CameraFollow::target, {.label = "Alvo", .readOnly = true})
                 .Field("zOffset", &CameraFollow::zOffset, {.label = "Distância em z", .tooltip = "z da câmera = z do alvo + este valor"})
                 .Field("isFinished", &CameraFollow::isFinished, {.label = "Terminou"})
                 .Field("started", &CameraFollow::started, {.label = "Iniciada", .readOnly = true});
}

}  // namespace game
