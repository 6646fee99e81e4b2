#include "game/runner/load.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/data/TypeInfo.h"

namespace game {

void load::Start() {
  // Prepared in the background and held until this screen lets it in.
  m_op = engine::SceneManager::LoadSceneAsync("free");
  if (m_op) m_op->allowSceneActivation = false;
}

void load::Update() {
  const float dt = engine::Time::deltaTime();
  transform()->Rotate(engine::Vec3(0.f, 1.f, 0.f), rotationSpeed * dt);
  m_shown += dt;
  // Ready means prepared (0.9 while held); activation takes it to 1.
  if (m_op && m_op->progress >= 0.9f && m_shown >= minimumSeconds) m_op->allowSceneActivation = true;
}

// Reflection of this file's types; the folder's list calls it.
void RegisterloadTypes() {
  engine::Register<load>("load", "Component")
      .Field("rotationSpeed", &load::rotationSpeed)
      .Field("minimumSeconds", &load::minimumSeconds);
}

}  // namespace game
