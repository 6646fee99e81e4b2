#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class Canvas;
class RectTransform;

// Base of everything a canvas draws. Its RectTransform gives the rectangle; `color` is
// the designer's colour and the tint (driven by selectables) multiplies it.
class Graphic : public Component {
 public:
  Color color{1.f, 1.f, 1.f, 1.f};
  // Whether pointers hit this graphic; hits are what the event system delivers to.
  bool raycastTarget = true;
  // How far pointers hit beyond the drawn rectangle on each side (canvas units): a thin
  // slider track stays a thumb's height to touch.
  Vec2 hitPadding{0.f, 0.f};
  // On a phone a control's hit rectangle is at least this many dp a side (Platform::density).
  static constexpr float kPhoneTargetDp = 48.f;

  RectTransform* rectTransform() const;
  // The rectangle pointers hit, in local space: the drawn one grown by hitPadding and,
  // for a control on a phone's screen canvas, centred out to kPhoneTargetDp a side.
  UiRect hitRect() const;
  // The nearest canvas above (or on) this object.
  Canvas* canvas() const;

  // Fades the tint towards `target` over `duration` seconds of unscaled time.
  void CrossFadeColor(const Color& target, float duration);
  Color tint() const { return m_tint; }

  // A hit at this local point (the rectangle already contains it) counts.
  virtual bool IsRaycastLocationValid(Vec2 localPoint) const { return true; }

  // Appends this graphic's draw commands; alpha is the canvas groups' factor.
  virtual void Populate(UiDrawList& list, const Mat4& matrix, float alpha) const = 0;

  // Draw-order index inside its canvas, refreshed whenever the canvas collects graphics.
  int depth() const { return m_depth; }
  void setDepth(int d) { m_depth = d; }

 protected:
  void Awake() override;
  void Update() override;
  Color FinalColor(float alpha) const;

 private:
  Color m_tint{1.f};
  Color m_tintFrom{1.f};
  Color m_tintTo{1.f};
  float m_tintTime = 0, m_tintDuration = 0;
  int m_depth = -1;
};

}  // namespace engine
