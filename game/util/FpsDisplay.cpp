/*
 * Counts frames in LateUpdate until a window of real time has passed, turns the count into a whole
 * frame rate and draws the latest result in OnGUI, which shows 0 until the first window closes.
 */
#include "game/util/FpsDisplay.h"

#include <string>

#include "engine/core/Platform.h"
#include "engine/core/Time.h"
#include "engine/data/TypeInfo.h"

namespace game {

void FpsDisplay::LateUpdate() { CountFrame(engine::Time::realtimeSinceStartup()); }

void FpsDisplay::CountFrame(float now) {
  dt = now - startTime;
  ++flameCnt;
  // A window ends on a frame, so it usually overruns interval; dividing by the measured dt allows
  // for that. 13 frames in 0.21 s give 61, the fraction being dropped.
  if (dt >= interval) {
    m_fps = static_cast<int>(static_cast<float>(flameCnt) / dt);
    flameCnt = 0;
    startTime = now;
  }
}

void FpsDisplay::OnGUI() {
  const int w = engine::Platform::screenWidth(), h = engine::Platform::screenHeight();
  const int tenth = h / 10;
  engine::GuiStyle style;
  style.fontSize = static_cast<float>(tenth);
  style.textColor = engine::Color(1.f);
  style.alignment = engine::TextAnchor::UpperLeft;
  engine::GuiLabel::Draw(engine::UiRect(0.f, static_cast<float>(h - tenth), static_cast<float>(w), static_cast<float>(tenth)),
                         "FPS:" + std::to_string(m_fps), style);
}

// Reflection of this file's types; the folder's list calls it.
void RegisterFpsDisplayTypes() {
  engine::Register<FpsDisplay>("FpsDisplay", "Component")
      .Field("interval", &FpsDisplay::interval)
      .Property("fps", &FpsDisplay::fps);
}

}  // namespace game
