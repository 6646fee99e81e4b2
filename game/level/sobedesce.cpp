/*
 * Launches a body once along its own up axis, then tracks its lowest height and sets a fixed
 * rotation at each new low.
 */
#include "game/level/sobedesce.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeInfo.h"
#include "engine/physics/Rigidbody.h"

namespace game {

namespace {
constexpr float kLaunchForce = 400.f;
}  // namespace

void sobedesce::Start() {
  if (auto* body = GetComponent<engine::Rigidbody>())
    body->AddForce(transform()->up() * kLaunchForce, engine::ForceMode::Force);
  else
    engine::Log::Error("sobedesce needs a Rigidbody on its object", gameObject());
  posicaoY = transform()->position().y;
}

void sobedesce::Update() {
  const float y = transform()->position().y;
  // Starting at height 2, a fall from 5 to 3 does nothing; reaching 1.9 sets the rotation and
  // makes 1.9 the new low.
  if (y < posicaoY) {
    transform()->setEulerAngles(engine::Vec3(1.f, 0.f, 0.f));
    posicaoY = y;
  }
}

// Reflection of this file's types; the folder's list calls it.
void RegistersobedesceTypes() {
  engine::Register<sobedesce>("sobedesce", "Component")
                 .Field("posicaoY", &sobedesce::posicaoY, {.readOnly = true});
}

}  // namespace game
