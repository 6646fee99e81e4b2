#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/TypeInfo.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
}

void Graphic::Awake() {
  if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

UiRect Graphic::hitRect() const {
  const RectTransform* rt = rectTransform();
  if (!rt) return {};
  const UiRect r = rt->rect();
  return {r.x - hitPadding.x, r.y - hitPadding.y, r.width + 2.f * hitPadding.x, r.height + 2.f * hitPadding.y};
}

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(true); }

void Graphic::CrossFadeColor(const Color& target, float duration) {
  if (duration <= 0) {
    m_tint = m_tintFrom = m_tintTo = target;
    m_tintDuration = 0;
    return;
  }
  m_tintFrom = m_tint;
  m_tintTo = target;
  m_tintTime = 0;
  m_tintDuration = duration;
}

void Graphic::Update() {
  if (m_tintDuration <= 0) return;
  m_tintTime += Time::unscaledDeltaTime();
  float t = std::min(1.f, m_tintTime / m_tintDuration);
  m_tint = m_tintFrom + (m_tintTo - m_tintFrom) * t;
  if (t >= 1.f) m_tintDuration = 0;
}

Color Graphic::FinalColor(float alpha) const {
  Color c = color * m_tint;
  c.a *= alpha;
  return c;
}

// Reflection of this file's types; the folder's list calls it.
void RegisterGraphicTypes() {
  Register<Graphic>("Graphic", "Component").Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget).Field("hitPadding", &Graphic::hitPadding);
}

}  // namespace engine
