/*
 * Blends a material's colour towards a random target, with a timer running from 0 to 1 as the
 * blend factor. Start takes the first colour and target, and Update advances the timer and picks a
 * new pair when it runs out.
 */
#include "game/fx/ColorCycle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/TypeInfo.h"
#include "engine/render/MeshRenderer.h"

namespace game {

namespace {
engine::Material* OwnMaterial(engine::Component& c) {
  auto* r = c.gameObject()->GetComponent<engine::MeshRenderer>();
  return r ? r->material().get() : nullptr;
}
}  // namespace

engine::Color ColorCycle::RandomOpaque() {
  // Three draws in order: red, green, blue.
  const float r = engine::Random::value();
  const float g = engine::Random::value();
  const float b = engine::Random::value();
  return {r, g, b, 1.f};
}

void ColorCycle::Start() {
  engine::Material* m = OwnMaterial(*this);
  if (!m) {
    engine::Log::Error("ColorCycle: o objeto não tem MeshRenderer com material", this);
    return;
  }
  m_currentColor = m->color();
  m_newColor = RandomOpaque();
}

void ColorCycle::Update() {
  engine::Material* m = OwnMaterial(*this);
  if (!m) return;
  m_timer += engine::Time::deltaTime() * cycleSpeed;
  // At cycleSpeed 2 and frames of 0.02 s the timer gains 0.04, so a blend takes about 25 frames.
  // The overshoot is dropped: the mix below then gives the colour already shown, without a jump.
  if (m_timer >= 1.f) {
    m_currentColor = m->color();
    m_newColor = RandomOpaque();
    m_timer = 0.f;
  }
  m->setColor(glm::mix(m_currentColor, m_newColor, m_timer));
}

// Reflection of this file's types; the folder's list calls it.
void RegisterColorCycleTypes() { engine::Register<ColorCycle>("ColorCycle", "Component").Field("cycleSpeed", &ColorCycle::cycleSpeed); }

}  // namespace game
