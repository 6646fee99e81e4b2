#pragma once
#include "engine/core/Component.h"

namespace engine {

// The ears of the scene. The volume and pause are global: they scale and hold the whole
// mix, whichever listener (if any) exists.
class AudioListener : public Component {
  TILTRUN_COMPONENT(AudioListener)
 public:
  static float volume();
  static void setVolume(float v);  // clamped to 0..1
  static bool pause();
  static void setPause(bool p);

 protected:
  bool wantsFrameCalls() const override { return false; }
};

}  // namespace engine
