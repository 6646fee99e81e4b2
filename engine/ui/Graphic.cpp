#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/core/Transform.h"
#include "engine/core/Time.h"
#include "engine/data/TypeInfo.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {
// Grows `r` about its middle to at least `min` on that axis.
void AtLeast(float& at, float& size, float min) {
  if (size >= min) return;
  at -= (min - size) * 0.5f;
  size = min;
}
}  // namespace

void Graphic::Awake() {
  if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

UiRect Graphic::hitRect() const {
  const RectTransform* rt = rectTransform();
  if (!rt) return {};
  const UiRect r = rt->rect();
  UiRect hit{r.x - hitPadding.x, r.y - hitPadding.y, r.width + 2.f * hitPadding.x, r.height + 2.f * hitPadding.y};
  // A layout drawn for a 720-pixel-wide canvas puts a 56-unit button at 28 dp on a dense
  // phone: too small for a thumb that cannot see what it presses.
  if (!Platform::isMobile() || !GetComponent<Selectable>()) return hit;
  const Canvas* c = canvas();
  if (!c || !c->rootCanvas() || c->rootCanvas()->renderMode != Canvas::RenderMode::ScreenSpaceOverlay) return hit;
  const Vec3 scale = transform()->lossyScale();  // screen pixels per local unit
  const float perDp = Platform::density();
  if (std::fabs(scale.x) > 1e-6f) AtLeast(hit.x, hit.width, kPhoneTargetDp * perDp / std::fabs(scale.x));
  if (std::fabs(scale.y) > 1e-6f) AtLeast(hit.y, hit.height, kPhoneTargetDp * perDp / std::fabs(scale.y));
  return hit;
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
