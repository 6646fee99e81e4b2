#pragma once
#include "engine/async/Tween.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

// The HUD clock's look: calm, then a warning colour once time runs low (the level
// manager's sempoder / compoder), then a pulsing alarm near the end (semtempo /
// comtempo). Those scene events call SetLowTime and SetCriticalTime; when the scene
// wires none of them to this object, the clock listens to them by itself.
class HudClock : public engine::Component {
  TILTRUN_COMPONENT(HudClock)
 public:
  engine::Handle<engine::Text> clockText;
  engine::Handle<engine::Image> clockPanel;  // optional
  // Optional: a badge beside the clock, "!" while time is low and "!!" near the end, so
  // the warning reads by shape as well as by colour.
  engine::Handle<engine::GameObject> warningMark;
  engine::Handle<engine::Text> warningText;
  engine::Color normalColor{0.96f, 0.73f, 0.25f, 1.f};
  engine::Color lowColor{1.f, 0.55f, 0.2f, 1.f};
  engine::Color criticalColor{0.90f, 0.36f, 0.36f, 1.f};
  engine::Color panelColor{0.14f, 0.2f, 0.31f, 0.93f};
  engine::Color criticalPanelColor{0.45f, 0.12f, 0.14f, 0.93f};

  bool lowTime() const { return m_low; }
  bool criticalTime() const { return m_critical; }
  void SetLowTime(bool low);
  void SetCriticalTime(bool critical);

 protected:
  void Start() override;
  void OnDestroy() override;
  bool wantsFrameCalls() const override { return false; }

 private:
  void Apply();
  engine::Transient<engine::Tween> m_pulse;
  bool m_low = false, m_critical = false;
};

}  // namespace game
