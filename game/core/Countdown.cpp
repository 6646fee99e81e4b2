/*
 * Runs a timed count on an overlay and reports its end through a promise. Count fetches the
 * instance, PerformCount redraws it at each test of a wait until the time drops below zero, and
 * Count then destroys it before the caller's continuation runs. Cancel breaks this chain from
 * outside: the wait ends but the promise stays pending.
 */
#include "game/core/Countdown.h"

#include <cfenv>
#include <cmath>
#include <memory>

#include "engine/core/Objects.h"
#include "engine/ui/EnabledList.h"
#include "engine/ui/UiFormat.h"
#include "game/core/Promiser.h"

namespace game {

using namespace engine;

namespace {
EnabledList<Countdown>& Enabled() {
  static EnabledList<Countdown> list;
  return list;
}
}  // namespace

void Countdown::OnEnable() {
  Enabled().Add(this);
  transform()->SetAsLastSibling();
}
void Countdown::OnDisable() { Enabled().Remove(this); }

Countdown* Countdown::Showing() {
  const std::vector<Countdown*> live = Enabled().InTreeOrder();
  return live.empty() ? nullptr : live.front();
}

Promise<void> Countdown::PerformCount(float time) {
  Promise<void> result;
  // Shared, because the wait's callback outlives this call and keeps subtracting from the same
  // number.
  auto t = std::make_shared<float>(time);
  Handle<Countdown> self(this);
  Promiser::WaitWhile([self, t](const TimeData& td) {
    if (!self || self->m_cancelled) return false;  // the wait ends; `result` never settles
    // Drawing comes before the subtraction, so a count of 3 starts by showing 3 with fill 0; at
    // 2.25 it shows 2 with fill 0.25.
    if (self->m_Image) self->m_Image->fillAmount = std::fmod(*t, 1.f);
    // Halfway values go to the even neighbour (2.5 shows 2).
    if (self->m_Text) self->m_Text->text = UiFormat::FormatNumber(std::nearbyint(*t), "0");
    *t -= td.deltaTime;
    return *t >= 0;
  }).Then([self, result]() mutable {
    if (self && !self->m_cancelled) result.Resolve();
  }).Done();
  return result;
}

Promise<void> Countdown::Count(float time) {
  Countdown* instance = Instance();
  if (!instance) return Promise<void>::Rejected("NullReferenceException: there is no Countdown to count with");
  Handle<Countdown> self(instance);
  return instance->PerformCount(time).Then([self] {
    // Gone at once, so whoever continues the chain sees no overlay.
    if (self) DestroyImmediate(self->gameObject());
  });
}

void Countdown::Cancel() {
  // Read directly, since Instance() could create an overlay only to have it destroyed.
  Countdown* current = _instance.get();
  if (!current) return;
  current->m_cancelled = true;
  DestroyImmediate(current->gameObject());
}

// Reflection of this file's types; the folder's list calls it.
void RegisterCountdownTypes() {
  Register<Countdown>("Countdown", "BaseBehaviour")
                        .Field("m_Image", &Countdown::m_Image)
                        .Field("m_Text", &Countdown::m_Text);
}

}  // namespace game
