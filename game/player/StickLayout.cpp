/*
 * Applies the stored side, size and opacity to the HUD elements once, on waking. Mirroring and the
 * drag range change the values already there, so a second pass would flip the elements back and
 * scale the range again. Elements left unset are skipped.
 */
#include "game/player/StickLayout.h"

#include "engine/core/Transform.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/TypeInfo.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/player/AnalogicController.h"

namespace game {

using namespace engine;

namespace {
// The fallback serves both a missing key and a value outside the allowed list; the comparison is
// exact, case included.
std::string Stored(const char* key, std::initializer_list<const char*> allowed, const char* fallback) {
  const std::string v = PlayerPrefs::GetString(key, fallback);
  for (const char* a : allowed)
    if (v == a) return v;
  return fallback;
}

// Mirrors an element across the screen's middle: anchors, pivot and offset in x.
void Mirror(RectTransform* rt) {
  if (!rt) return;
  // Both anchors are copied first because each new one is made from the other's old value. Anchors
  // 0 to 0.4 become 0.6 to 1, still in order; a pivot of 0.25 becomes 0.75 and an offset of 30
  // becomes -30.
  const Vec2 min = rt->anchorMin, max = rt->anchorMax;
  rt->anchorMin.x = 1.f - max.x;
  rt->anchorMax.x = 1.f - min.x;
  rt->pivot.x = 1.f - rt->pivot.x;
  const Vec2 p = rt->anchoredPosition();
  rt->setAnchoredPosition(Vec2(-p.x, p.y));
}
}  // namespace

std::string StickLayout::side() { return Stored(kSideKey, {"left", "right"}, "left"); }
std::string StickLayout::size() { return Stored(kSizeKey, {"small", "medium", "large"}, "medium"); }
std::string StickLayout::opacity() { return Stored(kOpacityKey, {"faint", "half", "full"}, "full"); }
float StickLayout::Scale(const std::string& s) { return s == "small" ? 0.8f : s == "large" ? 1.25f : 1.f; }
float StickLayout::Alpha(const std::string& o) { return o == "faint" ? 0.4f : o == "half" ? 0.7f : 1.f; }

void StickLayout::Awake() {
  if (side() == "right") {
    Mirror(stick.get());
    Mirror(jumpArea.get());
    Mirror(jumpButton.get());
  }
  // Picture and drag range take the same factor, so the thumb's travel matches what is drawn: at
  // "large", a range of 100 becomes 125.
  const float scale = Scale(size());
  if (stick) stick->transform()->setLocalScale(Vec3(scale, scale, 1.f));
  if (controller) controller->dragRange *= scale;
  if (stickGroup) stickGroup->alpha = Alpha(opacity());
}

// Reflection of this file's types; the folder's list calls it.
void RegisterStickLayoutTypes() {
  Register<StickLayout>("StickLayout", "Component")
                 .Field("stick", &StickLayout::stick)
                 .Field("stickGroup", &StickLayout::stickGroup)
                 .Field("jumpArea", &StickLayout::jumpArea)
                 .Field("jumpButton", &StickLayout::jumpButton)
                 .Field("controller", &StickLayout::controller);
}

}  // namespace game
