#pragma once
#include <string>

#include "engine/core/Component.h"

namespace game {

// G saves the screen as "ScreenShot-WxH-N.png" in the screenshots folder beside the
// preferences (the path is logged); N is the stored "number", which counts on across
// runs. After a shot the window is asked to become 640 x 1136.
class takeScreenShot : public engine::Component {
  TILTRUN_COMPONENT(takeScreenShot)
 public:
  static constexpr const char* kNumberKey = "number";
  // The windowed size asked for after each shot (a phone in portrait).
  static constexpr int kWidth = 640, kHeight = 1136;

  // Takes one now (what G does).
  void Capture();
  // The file the last one went to.
  std::string lastPath() const { return m_lastPath; }
  // <preferences folder>/screenshots
  static std::string Folder();
  std::string lastResolution() const { return resolution; }

 protected:
  void Update() override;

 private:
  std::string resolution;  // "640X1136": the screen's size when the last one was taken
  std::string m_lastPath;
  bool m_resizeNext = false;
};

}  // namespace game
