#include "game/level/LevelHint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/TypeInfo.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Text.h"

namespace game {

using namespace engine;

std::string LevelHint::StoredKey() const { return "Hint." + (hintKey.empty() ? gameObject()->name : hintKey); }

bool LevelHint::alreadyShown() const { return PlayerPrefs::GetInt(StoredKey(), 0) != 0; }

void LevelHint::Awake() {
  if (!panel || !label) Log::Warning("LevelHint: panel or label is not set; the tip cannot show", this);
}

bool LevelHint::Show() {
  if (alreadyShown() || !panel || !label) return false;
  label->text = text;
  panel->SetActive(true);
  m_left = showSeconds;
  PlayerPrefs::SetInt(StoredKey(), 1);
  return true;
}

void LevelHint::Update() {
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
