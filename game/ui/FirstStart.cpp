#include "game/ui/FirstStart.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/TypeInfo.h"
#include "engine/input/Input.h"
#include "engine/ui/BackKey.h"
#include "engine/ui/EventSystem.h"
#include "game/player/ControllerType.h"
#include "game/ui/ConfigUI.h"
#include "game/ui/GameConfig.h"

namespace game {

using namespace engine;

bool FirstStart::isShowing() const {
  return (phonePanel && phonePanel->activeSelf()) || (desktopPanel && desktopPanel->activeSelf());
}

void FirstStart::Start() {
  const bool first = !PlayerPrefs::HasKey(kPrefsKey);
  const bool phone = Platform::isMobile();
  if (phonePanel) phonePanel->SetActive(first && phone);
  if (desktopPanel) desktopPanel->SetActive(first && !phone);
  if (!first) return;
  if (phone) {
    if (EventSystem* events = EventSystem::current(); events && stickChoice) events->SetSelectedGameObject(stickChoice->gameObject());
  } else {
    // Seen is enough on a computer: the keys are printed in the level too.
    PlayerPrefs::SetInt(kPrefsKey, 1);
  }
  Publish("isShowing", isShowing());
}

void FirstStart::Update() {
  if (phonePanel && phonePanel->activeSelf()) {
    // The sensor may answer late (a browser asks the player first).
    if (tiltChoice && tiltChoice->interactable() != ConfigUI::tiltOffered()) tiltChoice->setInteractable(ConfigUI::tiltOffered());
    // Back keeps the scheme a phone starts with, rather than leaving the game unasked.
    if (BackKey::released()) {
      BackKey::Take();
      Choose(EnumName(GameConfig::PlatformDefaultController()));
    }
    return;
  }
  if (desktopPanel && desktopPanel->activeSelf()) {
    // The press that showed the menu is not the one that puts the card away.
    if (m_cardShownAFrame && (Input::anyKeyDown() || Input::GetMouseButtonDown(0))) Dismiss();
    m_cardShownAFrame = true;
  }
}

void FirstStart::Choose(const std::string& controllerName) {
  ControllerType type;
  if (!ParseEnum(controllerName, type) || (type != ControllerType::Analogic && type != ControllerType::Tilt)) {
    Log::Error("FirstStart.Choose: \"" + controllerName + "\" is not Analogic or Tilt; nothing was chosen", this);
    return;
  }
  if (type == ControllerType::Tilt && !ConfigUI::tiltOffered()) return;  // not offered: the tap does nothing
  // Through the settings' member, so its views hear of a change; then stored even when it
  // equals the phone's default, since the player has now said so.
  if (ConfigUI* settings = ConfigUI::Instance()) settings->setControllerType(type);
  GameConfig::setControllerType(type);
  Dismiss();
}

void FirstStart::Dismiss() {
  const bool was = isShowing();
  if (phonePanel) phonePanel->SetActive(false);
  if (desktopPanel) desktopPanel->SetActive(false);
  PlayerPrefs::SetInt(kPrefsKey, 1);
  if (EventSystem* events = EventSystem::current(); events && stickChoice && events->currentSelectedGameObject() == stickChoice->gameObject())
    events->SetSelectedGameObject(nullptr);
  if (was) Publish("isShowing", false);
}

// Reflection of this file's types; the folder's list calls it.
void RegisterFirstStartTypes() {
  Register<FirstStart>("FirstStart", "BaseBehaviour")
                 .Field("phonePanel", &FirstStart::phonePanel)
                 .Field("desktopPanel", &FirstStart::desktopPanel)
                 .Field("stickChoice", &FirstStart::stickChoice)
                 .Field("tiltChoice", &FirstStart::tiltChoice)
                 .Property("isShowing", &FirstStart::isShowing)
                 .Command("Choose", &FirstStart::Choose)
                 .Command("Dismiss", &FirstStart::Dismiss);
}

}  // namespace game
