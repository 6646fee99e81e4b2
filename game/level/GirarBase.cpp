/*
 * Runs one spin coroutine for as long as the component is enabled.
 */
#include "game/level/GirarBase.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeInfo.h"

namespace game {

void GirarBase::OnEnable() {
  // Any running spin is stopped first, because two at once would double the turn rate.
  if (*m_spin) StopCoroutine(*m_spin);
  *m_spin = StartCoroutine(Spin());
}

void GirarBase::OnDisable() {
  if (*m_spin) StopCoroutine(*m_spin);
  *m_spin = {};
}

engine::Routine GirarBase::Spin() {
  for (;;) {
    // The wait comes first, so enabling alone turns nothing.
    co_await engine::EndOfFixedStep();
    transform()->Rotate(engine::Vectors::up, Velocidade * engine::Time::deltaTime(), engine::Space::Self);
  }
}

// Reflection of this file's types; the folder's list calls it.
void RegisterGirarBaseTypes() {
  engine::Register<GirarBase>("GirarBase", "Component")
                 .Field("Velocidade", &GirarBase::Velocidade);
}

}  // namespace game
