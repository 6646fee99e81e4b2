/*
 * Turns two flags, low and critical, into the clock's colours, badge and pulse. The setters store
 * their flag and call Apply, which redraws the whole look from both, so the events may come in any
 * order.
 */
#include "game/ui/HudClock.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeInfo.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"

namespace game {

using namespace engine;

namespace {

// Compares against the game object, so a listener counts whichever of the object's commands it
// calls.
bool WiredToMe(const SceneEvent& e, const GameObject* me) {
  for (const auto& l : e.listeners)
    if (l.target.get() == me) return true;
  return false;
}
}  // namespace

void HudClock::Start() {
  Apply();
  GameManager* m = GameManager::Instance();
  if (!m) return;
  // One wired event is enough to skip all four subscriptions below.
  const bool wired = WiredToMe(m->sempoder, gameObject()) || WiredToMe(m->compoder, gameObject()) ||
                     WiredToMe(m->semtempo, gameObject()) || WiredToMe(m->comtempo, gameObject());
  if (wired) return;
  // The listeners are not removed in OnDestroy, so they hold a handle and test it before calling.
  Handle<HudClock> self = this;
  m->sempoder.AddListener([self] { if (self) self->SetLowTime(true); });
  m->compoder.AddListener([self] { if (self) self->SetLowTime(false); });
  m->semtempo.AddListener([self] { if (self) self->SetCriticalTime(true); });
  m->comtempo.AddListener([self] { if (self) self->SetCriticalTime(false); });
}

void HudClock::OnDestroy() { m_pulse->Stop(); }

void HudClock::SetLowTime(bool low) {
  // Without this check a repeated event would restart the pulse in the middle of a beat.
  if (low == m_low) return;
  m_low = low;
  Apply();
}

void HudClock::SetCriticalTime(bool critical) {
  if (critical == m_critical) return;
  m_critical = critical;
  Apply();
}

void HudClock::Apply() {
  // Critical is tested first and leaves the low flag alone, so clearing it while time is still low
  // brings back lowColor.
  if (clockText) clockText->color = m_critical ? criticalColor : m_low ? lowColor : normalColor;
  if (clockPanel) clockPanel->color = m_critical ? criticalPanelColor : panelColor;
  if (warningMark) warningMark->SetActive(m_low || m_critical);
  if (warningText) warningText->text = m_critical ? "!!" : "!";
  Transform* t = clockText ? clockText->transform() : nullptr;
  if (!t) return;
  // A stopped tween can leave the text part-way scaled, so the scale returns to 1 before a new
  // pulse starts: 0.5 s up to 1.18, then 0.5 s back.
  m_pulse->Stop();
  t->setLocalScale(Vec3(1.f));
  // The last seconds beat once a second.
  if (m_critical) *m_pulse = Tween::ScaleTo(t, Vec3(1.18f), 0.5f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::PingPong);
}

// Reflection of this file's types; the folder's list calls it.
void RegisterHudClockTypes() {
  // The two setters are registered as commands so that scene events can call them by name, the
  // wiring Start looks for.
  Register<HudClock>("HudClock", "Component")
                 .Field("clockText", &HudClock::clockText)
                 .Field("clockPanel", &HudClock::clockPanel)
                 .Field("warningMark", &HudClock::warningMark)
                 .Field("warningText", &HudClock::warningText)
                 .Field("normalColor", &HudClock::normalColor)
                 .Field("lowColor", &HudClock::lowColor)
                 .Field("criticalColor", &HudClock::criticalColor)
                 .Field("panelColor", &HudClock::panelColor)
                 .Field("criticalPanelColor", &HudClock::criticalPanelColor)
                 .Property("lowTime", &HudClock::lowTime)
                 .Property("criticalTime", &HudClock::criticalTime)
                 .Command("SetLowTime", &HudClock::SetLowTime)
                 .Command("SetCriticalTime", &HudClock::SetCriticalTime);
}

}  // namespace game
