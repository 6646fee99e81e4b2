/*
 * Stands between the settings screen and the places where settings are kept. Getters read
 * GameConfig, Ghost, StickLayout and the other owners afresh, so this class holds no copy that
 * could go stale. A change goes one way: check the input, store it through the owner, then Publish
 * the member under its registered name so bound views follow. Text commands refuse an unknown word
 * with a logged error and change nothing. Refresh sends all the members at once, for when the
 * panel opens or the store was changed without publishing.
 */
#include "game/ui/ConfigUI.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>
#include "engine/core/Objects.h"
#include "engine/ui/BoundText.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/data/TypeInfo.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/input/Input.h"
#include "game/core/Database.h"
#include "game/player/Ghost.h"
#include "game/player/StickLayout.h"
#include "game/core/ReflectionQuality.h"
#include "engine/render/RenderQuality.h"
#include "game/core/ReducedMotion.h"
#include "game/core/StoredVolume.h"
#include "game/ui/GameConfig.h"
#include "game/util/ExposeAttribute.h"

namespace game {

namespace {

}  // namespace

// Without a panel the screen counts as closed.
bool ConfigUI::isOpen() const { return parentConfigUI && parentConfigUI->activeSelf(); }

float ConfigUI::musicVolume() const { return GameConfig::musicVol(); }
// The finite test comes first because clamp lets NaN through. So 1.7 becomes 1 and -0.2 becomes 0,
// while NaN and both infinities become the default.
void ConfigUI::setMusicVolume(float value) {
  // Sliders and commands alike: what is stored and shown is what the sound plays.
  value = std::isfinite(value) ? std::clamp(value, 0.f, 1.f) : StoredVolume::kDefault;
  GameConfig::setMusicVol(value);
  // Published even when unchanged, so a view that sent 1.7 is told the 1 that was kept.
  Publish("musicVolume", engine::FloatToJson(value));
}

float ConfigUI::sfxVolume() const { return GameConfig::sfxVol(); }
// Same limits and same unconditional publishing as the music volume.
void ConfigUI::setSfxVolume(float value) {
  value = std::isfinite(value) ? std::clamp(value, 0.f, 1.f) : StoredVolume::kDefault;
  GameConfig::setSfxVol(value);
  Publish("sfxVolume", engine::FloatToJson(value));
}

ControllerType ConfigUI::controllerType() const { return GameConfig::controllerType(); }
// Picking the value already in force stores nothing; that is why FirstStart::Choose also writes to
// GameConfig itself.
void ConfigUI::setControllerType(ControllerType value) {
  if (value == controllerType()) return;
  GameConfig::setControllerType(value);
  // Enumerations go out as their names, the same words the text commands take in.
  Publish("controllerType", engine::EnumName(value));
}

TipoPoder ConfigUI::poder() const { return GameConfig::poder(); }
void ConfigUI::setPoder(TipoPoder value) {
  if (value == poder()) return;
  GameConfig::setPoder(value);
  Publish("poder", engine::EnumName(value));
}

Database* ConfigUI::database() const { return Database::instance(); }

std::string ConfigUI::ghost() const { return Ghost::enabledInSettings() ? "on" : "off"; }
void ConfigUI::SetGhost(const std::string& onOrOff) {
  // The match is exact, letter case included: "On" is refused.
  if (onOrOff != "on" && onOrOff != "off") {
    engine::Log::Error("ConfigUI.SetGhost: \"" + onOrOff + "\" is not on or off; the setting did not change", this);
    return;
  }
  if (onOrOff == ghost()) return;
  Ghost::setEnabledInSettings(onOrOff == "on");
  Publish("ghost", onOrOff);
}

std::string ConfigUI::language() const { return engine::Localization::current(); }
void ConfigUI::SetLanguage(const std::string& code) {
  // Checked against the engine's own list, so a language added there is accepted here with no
  // change.
  const auto& known = engine::Localization::Languages();
  if (std::find(known.begin(), known.end(), code) == known.end()) {
    engine::Log::Error("ConfigUI.SetLanguage: \"" + code + "\" is not a language of the game; the setting did not change", this);
    return;
  }
  if (code == language()) return;
  // The language must switch before the texts are refreshed below, or they would be filled again
  // in the old words.
  engine::Localization::Use(code);
  engine::PlayerPrefs::SetString(engine::Localization::kPrefsKey, code);
  // Bound texts are filled when their value changes: fill them again in the new words
  // and with its numbers' marks ("300,0 s").
  for (engine::BoundText* text : engine::FindObjectsOfType<engine::BoundText>(true)) text->Refresh();
  Publish("language", code);
}

std::string ConfigUI::reducedMotion() const { return ReducedMotion::enabled() ? "on" : "off"; }
void ConfigUI::SetReducedMotion(const std::string& onOrOff) {
  if (onOrOff != "on" && onOrOff != "off") {
    engine::Log::Error("ConfigUI.SetReducedMotion: \"" + onOrOff + "\" is not on or off; the setting did not change", this);
    return;
  }
  if (onOrOff == reducedMotion()) return;
  ReducedMotion::setEnabled(onOrOff == "on");
  Publish("reducedMotion", onOrOff);
}

std::string ConfigUI::stickSide() const { return StickLayout::side(); }
std::string ConfigUI::stickSize() const { return StickLayout::size(); }
std::string ConfigUI::stickOpacity() const { return StickLayout::opacity(); }
// The word alone tells which setting is meant, so no word may appear in two options: the first
// option holding it would take it. "medium", for example, is found under stickSize, stored under
// that key and published as that member.
void ConfigUI::SetStickOption(const std::string& word) {
  struct Option {
    const char* key;
    const char* member;
    std::vector<std::string> words;
  };
  // Built once, on the first call. Each member name here must equal the property registered below.
  static const Option options[] = {{StickLayout::kSideKey, "stickSide", {"left", "right"}},
                                   {StickLayout::kSizeKey, "stickSize", {"small", "medium", "large"}},
                                   {StickLayout::kOpacityKey, "stickOpacity", {"faint", "half", "full"}}};
  for (const auto& o : options)
    if (std::find(o.words.begin(), o.words.end(), word) != o.words.end()) {
      // Compares with the stored text itself, not with what StickLayout reports.
      if (engine::PlayerPrefs::GetString(o.key) == word) return;
      engine::PlayerPrefs::SetString(o.key, word);
      Publish(o.member, word);
      return;
    }
  engine::Log::Error("ConfigUI.SetStickOption: \"" + word + "\" is no side, size or opacity of the stick; nothing changed", this);
}

// The text command; the setter it ends in differs from it only by the small first letter and takes
// the enumeration.
void ConfigUI::SetControllerType(const std::string& controllerName) {
  ControllerType type;
  // type has no value until the parse succeeds, so a failure must return before it is used.
  if (!engine::ParseEnum(controllerName, type)) {
    engine::Log::Error("ConfigUI.SetControllerType: \"" + controllerName +
                           "\" não é um ControllerType (Analogic, Tilt, Keyboard, poder1); a configuração não mudou",
                       this);
    return;
  }
  setControllerType(type);
}

void ConfigUI::SetTipoPoder(const std::string& poderName) {
  TipoPoder value;
  if (!engine::ParseEnum(poderName, value)) {
    engine::Log::Error("ConfigUI.SetTipoPoder: \"" + poderName + "\" não é um TipoPoder (poder1, poder2, poder3); a configuração não mudou",
                       this);
    return;
  }
  setPoder(value);
}

std::string ConfigUI::reflectionQuality() const { return ReflectionQuality::level() == ReflectionQuality::High ? "High" : "Low"; }

void ConfigUI::SetReflectionQuality(const std::string& levelName) {
  std::string lower;
  // Letter case is dropped before the check, so "HIGH" and "High" both become "high".
  for (char c : levelName) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower != "low" && lower != "high") {
    engine::Log::Error("ConfigUI.SetReflectionQuality: \"" + levelName + "\" não é uma qualidade (Low, High); a configuração não mudou", this);
    return;
  }
  // The level is read before and after the change, so what is published is the level really in
  // force. Asking for "low" while it is Low publishes nothing.
  const std::string before = reflectionQuality();
  ReflectionQuality::setLevel(lower == "high" ? ReflectionQuality::High : ReflectionQuality::Low);
  if (reflectionQuality() != before) Publish("reflectionQuality", reflectionQuality());
}

std::string ConfigUI::quality() const { return engine::RenderQuality::level() == engine::RenderQuality::High ? "High" : "Low"; }

void ConfigUI::SetQuality(const std::string& levelName) {
  std::string lower;
  for (char c : levelName) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower != "low" && lower != "high") {
    engine::Log::Error("ConfigUI.SetQuality: \"" + levelName + "\" não é uma qualidade (Low, High); a configuração não mudou", this);
    return;
  }
  // As with the reflections, only a difference between the two readings is published.
  const std::string before = quality();
  engine::RenderQuality::setLevel(lower == "high" ? engine::RenderQuality::High : engine::RenderQuality::Low);
  if (quality() != before) Publish("quality", quality());
}

// Only these four keys are deleted and nothing is published, so views keep the old values until
// Refresh runs.
void ConfigUI::ClearConfigs() {
  engine::PlayerPrefs::DeleteKey(GameConfig::kControllerType);
  engine::PlayerPrefs::DeleteKey(GameConfig::kMusicVol);
  engine::PlayerPrefs::DeleteKey(GameConfig::kSfxVol);
  engine::PlayerPrefs::DeleteKey(Ghost::kPrefKey);
}

void ConfigUI::ClearLevelConfigs() {
  // Copy the list: each Reset reloads every level through the same database.
  const std::vector<NewLevelConfig*> levels = database()->LevelConfigs;
  // Empty entries in the list are skipped.
  for (NewLevelConfig* level : levels)
    if (level) level->Reset();
}

void ConfigUI::Open() {
  if (!parentConfigUI) {
    engine::Log::Error("ConfigUI: o campo parentConfigUI não foi definido", this);
    return;
  }
  // Shown before Refresh, which reads the panel's state: the other way round, isOpen would go out
  // as false.
  parentConfigUI->SetActive(true);
  Refresh();
  // Focus moves only when there is both an event system and a chosen control.
  if (engine::EventSystem* events = engine::EventSystem::current(); events && firstFocus)
    events->SetSelectedGameObject(firstFocus->gameObject());
}

void ConfigUI::Close() {
  if (parentConfigUI) parentConfigUI->SetActive(false);
  // Sent after hiding, so it reads false. Unlike Open, a missing panel is no error here: the focus
  // still goes back.
  Publish("isOpen", isOpen());
  if (engine::EventSystem* events = engine::EventSystem::current(); events && returnFocus)
    events->SetSelectedGameObject(returnFocus->gameObject());
}

// Publishes without comparing. A new setting needs a line here too, or the screen opens without
// its stored value.
void ConfigUI::Refresh() {
  Publish("isOpen", isOpen());
  Publish("musicVolume", engine::FloatToJson(musicVolume()));
  Publish("sfxVolume", engine::FloatToJson(sfxVolume()));
  Publish("controllerType", engine::EnumName(controllerType()));
  Publish("poder", engine::EnumName(poder()));
  Publish("ghost", ghost());
  Publish("reflectionQuality", reflectionQuality());
  Publish("quality", quality());
  Publish("language", language());
  Publish("reducedMotion", reducedMotion());
  Publish("stickSide", stickSide());
  Publish("stickSize", stickSize());
  Publish("stickOpacity", stickOpacity());
}

void ConfigUI::Reset() { parentConfigUI = gameObject(); }

// Static, so the first-start panel applies the same test without needing a settings object.
bool ConfigUI::tiltOffered() { return !engine::Platform::isMobile() || engine::Input::accelerometerAnswered(); }

// The control is touched only when its state differs, not on every frame.
void ConfigUI::Update() {
  // The sensor may answer late (a browser asks the player first), so this is watched.
  if (tiltChoice && tiltChoice->interactable() != tiltOffered()) tiltChoice->setInteractable(tiltOffered());
}

// Reflection of this file's types; the folder's list calls it.
void RegisterConfigUITypes() {
  // These names are what poder is published as and what SetTipoPoder accepts.
  engine::RegisterEnum<TipoPoder>("TipoPoder", {{"poder1", 0}, {"poder2", 1}, {"poder3", 2}});
  // Property names must equal the strings given to Publish. Those registered without a setter are
  // read-only here and change through commands, which check the word first.
  engine::Register<ConfigUI>("ConfigUI", "BaseBehaviour")
                 .Field("parentConfigUI", &ConfigUI::parentConfigUI, {.label = "Painel de configurações"})
                 .Field("tiltChoice", &ConfigUI::tiltChoice, {.label = "Escolha do controle por inclinação"})
                 .Field("firstFocus", &ConfigUI::firstFocus)
                 .Field("returnFocus", &ConfigUI::returnFocus)
                 .Property("isOpen", &ConfigUI::isOpen)
                 .Property("musicVolume", &ConfigUI::musicVolume, &ConfigUI::setMusicVolume)
                 .Property("sfxVolume", &ConfigUI::sfxVolume, &ConfigUI::setSfxVolume)
                 .Property("controllerType", &ConfigUI::controllerType, &ConfigUI::setControllerType, ExposeAttribute())
                 .Property("poder", &ConfigUI::poder, &ConfigUI::setPoder, ExposeAttribute())
                 .Property("ghost", &ConfigUI::ghost)
                 .Command("SetGhost", &ConfigUI::SetGhost)
                 .Command("SetControllerType", &ConfigUI::SetControllerType)
                 .Property("reflectionQuality", &ConfigUI::reflectionQuality)
                 .Command("SetTipoPoder", &ConfigUI::SetTipoPoder)
                 .Command("SetReflectionQuality", &ConfigUI::SetReflectionQuality)
                 .Property("quality", &ConfigUI::quality)
                 .Command("SetQuality", &ConfigUI::SetQuality)
                 .Property("language", &ConfigUI::language)
                 .Command("SetLanguage", &ConfigUI::SetLanguage)
                 .Property("reducedMotion", &ConfigUI::reducedMotion)
                 .Command("SetReducedMotion", &ConfigUI::SetReducedMotion)
                 .Property("stickSide", &ConfigUI::stickSide)
                 .Property("stickSize", &ConfigUI::stickSize)
                 .Property("stickOpacity", &ConfigUI::stickOpacity)
                 .Command("SetStickOption", &ConfigUI::SetStickOption)
                 .Command("ClearConfigs", &ConfigUI::ClearConfigs)
                 .Command("ClearLevelConfigs", &ConfigUI::ClearLevelConfigs)
                 .Command("Open", &ConfigUI::Open)
                 .Command("Close", &ConfigUI::Close)
                 .Command("Refresh", &ConfigUI::Refresh)
                 .Command("Reset", &ConfigUI::Reset);
}

}  // namespace game
