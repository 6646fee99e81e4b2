#pragma once
#include "engine/core/Component.h"

namespace engine {

class RectTransform;

// Spreads a panel's rows apart on a phone, so each control is a thumb's height
// (Graphic::kPhoneTargetDp) from the next at the screen's density: the panel grows
// taller and whatever hangs from its top (directly, or inside a child that fills the
// panel) moves down in proportion; what hangs from the bottom stays. The panel never
// grows past the screen. Desktops keep the drawn layout.
class PhoneRows final : public Component {
  TILTRUN_COMPONENT(PhoneRows)
 public:
  // The closest the layout puts two rows of controls (centre to centre, canvas units).
  float rowPitch = 68.f;
  // Room kept free above and below the panel (canvas units).
  float margin = 16.f;

  // How much taller the rows stand now (1: as drawn).
  float spread() const { return m_spread; }
  // The spread this screen wants, from the platform, the density and the canvas scale.
  float WantedSpread() const;

 protected:
  void OnEnable() override { Apply(); }
  void Update() override { Apply(); }

 private:
  void Apply();
  void Move(RectTransform* parent, float by);
  float m_spread = 1.f;
};

}  // namespace engine
