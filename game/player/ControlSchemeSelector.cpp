/*
 * Picks the player's control scheme from the preferences and switches a level's scheme components
 * and their on-screen objects to match. Awake reads the stored integer through
 * StoredControllerType, which falls back to PlatformDefault when the key is absent or out of
 * range, and passes the result to Apply. Apply is also a registered command, so the choice can
 * change while the level runs; it replaces the whole on/off state each time.
 */
#include "game/player/ControlSchemeSelector.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/data/TypeInfo.h"
#include "engine/data/PlayerPrefs.h"
#include "game/player/AnalogicController.h"
#include "game/player/KeyboardController.h"
#include "game/player/TiltController.h"

namespace game {

namespace {
constexpr const char* kKey = "controllerType";


}  // namespace

ControllerType ControlSchemeSelector::PlatformDefault() {
  return engine::Platform::isMobile() ? ControllerType::Analogic : ControllerType::Keyboard;
}

ControllerType ControlSchemeSelector::StoredControllerType() {
  if (!engine::PlayerPrefs::HasKey(kKey)) return PlatformDefault();
  // The fallback -1 lies outside 0 to 3, so it would end in the warning below instead of passing
  // for a choice.
  const int stored = engine::PlayerPrefs::GetInt(kKey, -1);
  if (stored < 0 || stored > 3) {
    engine::Log::Warning("preferences: key \"controllerType\" holds " + engine::PlayerPrefs::Describe(kKey) +
                         ", not a control scheme (0 Analogic, 1 Tilt, 2 Keyboard, 3 poder1); using the platform default");
    return PlatformDefault();
  }
  return static_cast<ControllerType>(stored);
}

void ControlSchemeSelector::Awake() { Apply(StoredControllerType()); }

// With 3 stored on a phone, StoredControllerType lets poder1 through and this turns it into
// Analogic, so activeType() reports Analogic.
void ControlSchemeSelector::Apply(ControllerType type) {
  // poder1 has no scheme of its own: the level stays playable with the platform's.
  if (type == ControllerType::poder1) type = PlatformDefault();
  m_active = type;
  // Generic because the three scheme handles have different types. An empty handle is skipped, so
  // a scene may leave out a scheme or its UI.
  auto set = [](auto& scheme, engine::Handle<engine::GameObject>& ui, bool on) {
    if (scheme) scheme->setEnabled(on);
    if (ui) ui->SetActive(on);
  };
  set(keyboard, keyboardUI, type == ControllerType::Keyboard);
  set(tilt, tiltUI, type == ControllerType::Tilt);
  set(analogic, analogicUI, type == ControllerType::Analogic);
  // Checked after the switching: m_active already names the wanted scheme and the others are off.
  // UI handles are left out because they are optional.
  const bool missing = (type == ControllerType::Keyboard && !keyboard) || (type == ControllerType::Tilt && !tilt) ||
                       (type == ControllerType::Analogic && !analogic);
  if (missing) engine::Log::Error("ControlSchemeSelector: o esquema " + engine::EnumName(type) + " não foi definido nesta cena", this);
}

// Reflection of this file's types; the folder's list calls it.
void RegisterControlSchemeSelectorTypes() {
  // These numbers are what the preference stores; keep them in step with the enum and with the
  // range test in StoredControllerType.
  engine::RegisterEnum<ControllerType>("ControllerType", {{"Analogic", 0}, {"Tilt", 1}, {"Keyboard", 2}, {"poder1", 3}});
  engine::Register<ControlSchemeSelector>("ControlSchemeSelector", "Component")
                 .Field("keyboard", &ControlSchemeSelector::keyboard, {.label = "Teclado"})
                 .Field("tilt", &ControlSchemeSelector::tilt, {.label = "Inclinação"})
                 .Field("analogic", &ControlSchemeSelector::analogic, {.label = "Analógico"})
                 .Field("keyboardUI", &ControlSchemeSelector::keyboardUI, {.label = "UI do teclado"})
                 .Field("tiltUI", &ControlSchemeSelector::tiltUI, {.label = "UI da inclinação"})
                 .Field("analogicUI", &ControlSchemeSelector::analogicUI, {.label = "UI do analógico"})
                 .Property("activeType", &ControlSchemeSelector::activeType)
                 .Command("Apply", &ControlSchemeSelector::Apply);
}

}  // namespace game
