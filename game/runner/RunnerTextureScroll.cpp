/*
 * Accumulates a horizontal texture offset and writes it to the renderer's material each frame,
 * leaving the vertical offset as it was.
 */
#include "game/runner/RunnerTextureScroll.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/TypeInfo.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace game {

void RunnerTextureScroll::Update() {
  auto* r = GetComponent<engine::MeshRenderer>();
  if (!r) return;
  // Wrapping keeps the number small, so long runs lose no precision. From 0.995, a step of 0.01
  // gives 0.005, which looks the same on a repeating texture. A negative speed wraps between -1
  // and 0.
  m_u = std::fmod(m_u + speed * engine::Time::deltaTime(), 1.f);
  auto m = r->material();
  engine::Vec2 o = m->mainTextureOffset();
  o.x = m_u;
  m->setMainTextureOffset(o);
}

// Reflection of this file's types; the folder's list calls it.
void RegisterRunnerTextureScrollTypes() {
  engine::Register<RunnerTextureScroll>("RunnerTextureScroll", "Component").Field("speed", &RunnerTextureScroll::speed);
}

}  // namespace game
