/*
 * Compares the spread the screen wants with the one already in the layout, then scales the panel's
 * height and its top-hung children by the ratio of the two. m_spread records what has been
 * applied, which lets the drawn height be recovered by division and makes a repeated call with the
 * same screen do nothing.
 */
#include "engine/ui/PhoneRows.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeInfo.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
bool FillsParent(const RectTransform* rt) {
  return rt->anchorMin == Vec2(0.f, 0.f) && rt->anchorMax == Vec2(1.f, 1.f) && rt->sizeDelta == Vec2(0.f, 0.f);
}
}  // namespace

float PhoneRows::WantedSpread() const {
  auto* rt = GetComponent<RectTransform>();
  if (!Platform::isMobile() || !rt || rowPitch <= 0.f) return 1.f;
  Canvas* canvas = GetComponentInParent<Canvas>(true);
  Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
  if (!root || root->renderMode != Canvas::RenderMode::ScreenSpaceOverlay) return 1.f;
  // The scale the canvas takes on this screen, asked of its scaler rather than read
  // from the last layout, so the first frame is already right.
  const Vec2 screen(static_cast<float>(Platform::screenWidth()), static_cast<float>(Platform::screenHeight()));
  const CanvasScaler* scaler = root->GetComponent<CanvasScaler>();
  const float scale = scaler && scaler->enabled() ? scaler->ScaleFor(screen) : 1.f;
  if (scale <= 0.f) return 1.f;
  // Density turns dp into pixels and the canvas scale turns pixels into canvas units: at density 3
  // and scale 1.5, one dp is 2 units.
  const float thumb = Graphic::kPhoneTargetDp * Platform::density() / scale;
  const float drawnHeight = rt->sizeDelta.y / m_spread;
  const float room = screen.y / scale - 2.f * margin;
  // With rowPitch 68 and a thumb of 102 units the rows want 1.5; a panel drawn 600 high with room
  // for 720 is held to 1.2. A panel already taller than the room stays at 1, never shrinking below
  // its drawn size.
  float spread = std::max(1.f, thumb / rowPitch);
  if (drawnHeight > 0.f) spread = std::min(spread, std::max(1.f, room / drawnHeight));
  return spread;
}

void PhoneRows::Apply() {
  const float wanted = WantedSpread();
  if (std::fabs(wanted - m_spread) < 1e-4f) return;
  // Positions already carry the old spread, so only the ratio is applied: going from 1.5 to 1.2
  // multiplies by 0.8.
  const float by = wanted / m_spread;
  m_spread = wanted;
  auto* rt = GetComponent<RectTransform>();
  if (!rt) return;
  rt->sizeDelta.y *= by;
  Move(rt, by);
}

void PhoneRows::Move(RectTransform* parent, float by) {
  for (Transform* child : parent->transform()->children()) {
    auto* rt = child->gameObject()->GetComponent<RectTransform>();
    if (!rt) continue;
    // A filling child grows with the panel through its anchors, so only what hangs inside it has
    // to move.
    if (FillsParent(rt)) {
      Move(rt, by);
    } else if (rt->anchorMin.y == 1.f && rt->anchorMax.y == 1.f) {
      Vec2 at = rt->anchoredPosition();
      at.y *= by;
      rt->setAnchoredPosition(at);
    }
  }
}

// Reflection of this file's types; the folder's list calls it.
void RegisterPhoneRowsTypes() {
  Register<PhoneRows>("PhoneRows", "Component").Field("rowPitch", &PhoneRows::rowPitch).Field("margin", &PhoneRows::margin);
}

}  // namespace engine
