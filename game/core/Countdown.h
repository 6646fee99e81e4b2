#pragma once
#include "engine/async/Promise.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/AssetSingleton.h"

namespace game {

// The start-of-level overlay: counts down, shows the whole seconds and a filling image,
// resolves when the time has run out and then removes itself.
class Countdown : public AssetSingleton<Countdown> {
  TILTRUN_COMPONENT(Countdown)
 public:
  engine::Handle<engine::Image> m_Image;
  engine::Handle<engine::Text> m_Text;

  // Counts `time` seconds on the overlay (made from the resource "Countdown" when there
  // is none); resolves once the overlay has been destroyed.
  static engine::Promise<void> Count(float time);
  engine::Promise<void> PerformCount(float time);
  // Ends the running count without settling its promise and removes the overlay, so a
  // new count never shares it with an old one.
  static void Cancel();
  // The overlay on screen now, or null (without searching the scene's objects).
  static Countdown* Showing();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool m_cancelled = false;
};

}  // namespace game
