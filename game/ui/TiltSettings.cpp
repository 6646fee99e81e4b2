/*
 * Stores the tilt sensitivity and dead zone in PlayerPrefs and draws a live preview of them. The
 * setters clean, store and publish a value; Update reads both settings back each time, so a change
 * shows at the next update without being passed on. Start publishes the stored values and runs
 * Update once so the preview is placed from the beginning.
 */
#include "game/ui/TiltSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/data/PlayerPrefs.h"
#include "engine/data/TypeInfo.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/player/TiltController.h"

namespace game {

using namespace engine;

float TiltSettings::sensitivity() const { return TiltController::StoredSensibility(); }

void TiltSettings::setSensitivity(float value) {
  // The finite check comes first because clamp would let a NaN through; an infinite value also
  // becomes 1 rather than the maximum.
  value = std::clamp(std::isfinite(value) ? value : 1.f, TiltController::kMinSensibility, TiltController::kMaxSensibility);
  PlayerPrefs::SetFloat(TiltController::kSensibilityKey, value);
  Publish("sensitivity", FloatToJson(value));
}

float TiltSettings::deadZone() const { return TiltController::StoredDeadZone(); }

void TiltSettings::setDeadZone(float value) {
  value = std::clamp(std::isfinite(value) ? value : 0.f, 0.f, TiltController::kMaxDeadZone);
  PlayerPrefs::SetFloat(TiltController::kDeadZoneKey, value);
  Publish("deadZone", FloatToJson(value));
}

void TiltSettings::Start() {
  Publish("sensitivity", FloatToJson(sensitivity()));
  Publish("deadZone", FloatToJson(deadZone()));
  Update();
}

void TiltSettings::Update() {
  const float zone = deadZone();
  const Vec2 raw = TiltController::RawTilt();
  const float s = sensitivity();
  Vec2 v{raw.x * s, (raw.y - PlayerPrefs::GetFloat("verticalThreshold", 0.f)) * s};
  const float length = std::sqrt(v.x * v.x + v.y * v.y);
  // Judged on the full length, before the cut to the reach below. The second test keeps a phone at
  // rest from counting as rolling when the dead zone is 0.
  m_rolling = length > zone && length > 0.f;
  // Converts tilt to canvas units. With radius 40 and reach 0.5 the scale is 80: a tilt of 0.25
  // puts the dot 20 units out, and a tilt of 1 is cut to 0.5 and sits on the edge at 40.
  const float scale = radius / std::max(reach, 0.01f);
  if (length > reach) v *= reach / length;  // held on the edge past the reach
  m_dotPosition = v * scale;
  if (RectTransform* d = dot.get()) d->setAnchoredPosition(m_dotPosition);
  if (RectTransform* disc = deadZoneDisc.get()) {
    // Shares the dot's scale, so the dot leaves the disc just where rolling begins; a zone of 0.1
    // gives a radius of 8. A zone beyond the reach fills the preview and no more.
    const float r = std::min(zone, reach) * scale;
    disc->sizeDelta = Vec2(2.f * r);
    if (auto* image = disc->GetComponent<Image>()) image->cornerRadius = r;  // stays round
  }
  if (Image* image = dotImage.get()) image->color = m_rolling ? rollingColor : idleColor;
}

// Reflection of this file's types; the folder's list calls it.
void RegisterTiltSettingsTypes() {
  Register<TiltSettings>("TiltSettings", "BaseBehaviour")
      .Field("dot", &TiltSettings::dot)
      .Field("deadZoneDisc", &TiltSettings::deadZoneDisc)
      .Field("dotImage", &TiltSettings::dotImage)
      .Field("radius", &TiltSettings::radius)
      .Field("reach", &TiltSettings::reach)
      .Field("idleColor", &TiltSettings::idleColor)
      .Field("rollingColor", &TiltSettings::rollingColor)
      .Property("sensitivity", &TiltSettings::sensitivity, &TiltSettings::setSensitivity)
      .Property("deadZone", &TiltSettings::deadZone, &TiltSettings::setDeadZone)
      .Property("rolling", &TiltSettings::rolling);
}

}  // namespace game
