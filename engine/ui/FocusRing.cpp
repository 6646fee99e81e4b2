/*
 * Marks a control with two images placed as its first children: a wider band in the accent colour,
 * and a copy of the control's face above it that leaves just the rim showing. Follow is built for
 * repeated calls: it rebuilds the pair when the target changes and otherwise refreshes their
 * colours.
 */
#include "engine/ui/FocusRing.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiTheme.h"

namespace engine {

namespace {

Image* FaceOf(GameObject* go) {
  if (auto* s = go->GetComponent<Selectable>())
    if (auto* img = dynamic_cast<Image*>(s->targetGraphic.get()); img && img->gameObject() == go) return img;
  return go->GetComponent<Image>();
}

GameObject* Band(const char* name, Transform* parent, float grow, float radius, int sibling) {
  GameObject* go = GameObject::Create(name);
  auto* rt = go->AddComponent<RectTransform>();
  go->transform()->SetParent(parent, false);
  rt->Stretch();
  // On top of the stretch, a grow of 3 adds 6 to each dimension, 3 per side.
  rt->sizeDelta = Vec2(grow * 2.f);
  auto* img = go->AddComponent<Image>();
  img->raycastTarget = false;
  img->cornerRadius = radius;
  go->transform()->SetSiblingIndex(sibling);
  return go;
}
}  // namespace

void FocusRing::Clear() {
  if (m_outer) Destroy(m_outer.get());
  if (m_inner) Destroy(m_inner.get());
  m_outer = m_inner = nullptr;
  m_target = nullptr;
  m_face = nullptr;
}

void FocusRing::Follow(GameObject* go) {
  if (go && !go->activeInHierarchy()) go = nullptr;
  // An unchanged target is rebuilt too if its band has been destroyed.
  if (go != m_target.get() || (go && !m_outer)) {
    Clear();
    Image* face = go ? FaceOf(go) : nullptr;
    if (!face) return;
    m_target = go;
    m_face = face;
    // Rounded corners grow by the band's width to stay concentric with the face; square ones stay
    // square.
    m_outer = Band(kName, go->transform(), kWidth, face->cornerRadius > 0.f ? face->cornerRadius + kWidth : 0.f, 0);
    m_inner = Band("FocusFace", go->transform(), 0.f, face->cornerRadius, 1);
  }
  if (!m_face || !m_outer || !m_inner) return;
  // The band breathes a little so the eye finds it; the face copies the control's look.
  const float pulse = 0.8f + 0.2f * std::sin(Time::unscaledTime() * 5.f);
  m_outer->GetComponent<Image>()->color = Color(UiTheme::accent().r, UiTheme::accent().g, UiTheme::accent().b, pulse);
  m_inner->GetComponent<Image>()->color = m_face->color * m_face->tint();
}

}  // namespace engine
