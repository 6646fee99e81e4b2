/*
 * Shows a one-time tip on a shared panel and takes it away after a set time. A player entering the
 * trigger calls Show, which checks the preferences, places the card, fills in the text and starts
 * the countdown that Update runs down.
 */
#include "game/level/LevelHint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Time.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/TypeInfo.h"
#include "engine/physics/Collider.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

using namespace engine;

// Two hints with the same key, or with no key and the same object name, count as one tip.
std::string LevelHint::StoredKey() const { return "Hint." + (hintKey.empty() ? gameObject()->name : hintKey); }

bool LevelHint::alreadyShown() const { return PlayerPrefs::GetInt(StoredKey(), 0) != 0; }

void LevelHint::Awake() {
  if (!panel || !label) Log::Warning("LevelHint: panel or label is not set; the tip cannot show", this);
}

void LevelHint::PlaceForScreen() {
  auto* rt = panel->GetComponent<RectTransform>();
  if (!rt) return;
  // Taken once, before this hint moves the card; a later read could return the moved layout.
  if (!m_authoredKept) {
    m_anchorMin = rt->anchorMin;
    m_anchorMax = rt->anchorMax;
    m_pivot = rt->pivot;
    m_position = rt->anchoredPosition();
    m_size = rt->sizeDelta;
    m_authoredKept = true;
  }
  const float w = static_cast<float>(Platform::screenWidth()), h = static_cast<float>(Platform::screenHeight());
  // A 2400x1080 screen gives 2.22 and takes the side place; 1920x1080 gives 1.78 and keeps the
  // authored layout. The height test avoids a division by zero.
  if (h > 0.f && w / h > 1.9f) {
    rt->anchorMin = rt->anchorMax = rt->pivot = Vec2(0.f, 1.f);
    rt->sizeDelta = Vec2(420.f, 200.f);
    rt->setAnchoredPosition(Vec2(24.f, -150.f));
  } else {
    rt->anchorMin = m_anchorMin;
    rt->anchorMax = m_anchorMax;
    rt->pivot = m_pivot;
    rt->sizeDelta = m_size;
    rt->setAnchoredPosition(m_position);
  }
}

bool LevelHint::Show() {
  if (alreadyShown() || !panel || !label) return false;
  PlaceForScreen();
  label->text = text;
  panel->SetActive(true);
  m_left = showSeconds;
  // Stored as soon as the tip appears, so entering the trigger again does not restart the
  // countdown.
  PlayerPrefs::SetInt(StoredKey(), 1);
  return true;
}

void LevelHint::Update() {
  // Zero means idle. Without this return, an idle hint would keep closing a panel that shows the
  // same text.
  if (m_left <= 0.f) return;
  // Real time: a paused game still takes the tip away once it has been read.
  m_left -= Time::unscaledDeltaTime();
  // Another tip may have taken the panel meanwhile; only this one's text is cleared.
  if (m_left <= 0.f && panel && label && label->text == text) panel->SetActive(false);
}

void LevelHint::OnTriggerEnter(Collider* other) {
  if (other && other->gameObject()->CompareTag("Player")) Show();
}

// Reflection of this file's types; the folder's list calls it.
void RegisterLevelHintTypes() {
  Register<LevelHint>("LevelHint", "Component")
      .Field("text", &LevelHint::text)
      .Field("hintKey", &LevelHint::hintKey)
      .Field("showSeconds", &LevelHint::showSeconds)
      .Field("panel", &LevelHint::panel)
      .Field("label", &LevelHint::label);
}

}  // namespace game
