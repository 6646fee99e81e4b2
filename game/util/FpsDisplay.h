#pragma once
#include "engine/core/Component.h"
#include "engine/ui/GuiLabel.h"

namespace game {

// A frame-rate readout along the bottom tenth of the screen, measured over windows of
// `interval` seconds of real time. Only the frame counting runs every frame.
class FpsDisplay : public engine::Component, public engine::IImmediateGuiHandler {
  TILTRUN_COMPONENT(FpsDisplay)
 public:
  int fps() const { return m_fps; }

  // One frame seen at `now` seconds since launch (LateUpdate passes the real time).
  void CountFrame(float now);
  void OnGUI() override;

 protected:
  void LateUpdate() override;

 private:
  friend void RegisterFpsDisplayTypes();
  float interval = 0.2f;  // seconds
  float startTime = 0.f, dt = 0.f;
  int flameCnt = 0, m_fps = 0;
};

}  // namespace game
