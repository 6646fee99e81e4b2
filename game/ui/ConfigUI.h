#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "game/core/SceneSingleton.h"
#include "game/player/ControllerType.h"
#include "game/ui/TipoPoder.h"

namespace engine {
class Selectable;
}

namespace game {

class Database;

// The settings screen's model: the stored settings as published members for the
// screen's views, and commands to change them and to erase settings or progress.
class ConfigUI : public SceneSingleton<ConfigUI> {
  TILTRUN_COMPONENT(ConfigUI)
 public:
  engine::Handle<engine::GameObject> parentConfigUI;  // the settings panel's root
  // The Tilt choice: offered (interactable) only where tilt can work, on a computer (the
  // arrow keys tip the board) or on a phone whose motion sensor has answered.
  engine::Handle<engine::Selectable> tiltChoice;
  static bool tiltOffered();
  // Optional: where keys and pads start when the panel opens, and go back to on close.
  engine::Handle<engine::Selectable> firstFocus;
  engine::Handle<engine::Selectable> returnFocus;

  bool isOpen() const;
  float musicVolume() const;
  void setMusicVolume(float value);  // always publishes
  float sfxVolume() const;
  void setSfxVolume(float value);  // always publishes
  ControllerType controllerType() const;
  void setControllerType(ControllerType value);  // publishes only a change
  TipoPoder poder() const;
  void setPoder(TipoPoder value);  // publishes only a change
  Database* database() const;
  // The ghost of the best run while playing: "on" or "off" (stored, on by default).
  std::string ghost() const;
  void SetGhost(const std::string& onOrOff);  // publishes only a change
  // "Low" or "High": whether mirror surfaces draw reflections (see ReflectionQuality).
  std::string reflectionQuality() const;
  void SetReflectionQuality(const std::string& levelName);  // publishes only a change
  // "Low" or "High": the screen's anti-aliasing (see engine RenderQuality); the renderer's
  // default until one is chosen.
  std::string quality() const;
  void SetQuality(const std::string& levelName);  // publishes only a change
  // The language texts show in, "en" or "pt-BR": stored once chosen, the system's until then.
  std::string language() const;
  void SetLanguage(const std::string& code);  // publishes only a change
  // "on" or "off": shorter camera flights and no punching or pulsing (see ReducedMotion).
  std::string reducedMotion() const;
  void SetReducedMotion(const std::string& onOrOff);  // publishes only a change
  // The thumbstick's look (see StickLayout): "left"/"right", "small"/"medium"/"large",
  // "faint"/"half"/"full". One command takes any of these words and sets its setting.
  std::string stickSide() const;
  std::string stickSize() const;
  std::string stickOpacity() const;
  void SetStickOption(const std::string& word);  // publishes only a change

  // Names of the enumerations, letter case ignored ("tilt", "KEYBOARD", "poder2").
  void SetControllerType(const std::string& controllerName);
  void SetTipoPoder(const std::string& poderName);
  void ClearConfigs();
  void ClearLevelConfigs();

  // Showing the panel (the screen's buttons); each publishes "isOpen" and the settings.
  void Open();
  void Close();
  // Publishes every member, so the views show what is stored now (after ClearConfigs).
  void Refresh();
  // Authoring: the panel is this object.
  void Reset();

 protected:
  void Update() override;
};

}  // namespace game
