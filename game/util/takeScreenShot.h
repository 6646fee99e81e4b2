#pragma once
#include <string>

#include "engine/core/Component.h"

namespace game {

// G saves the screen as "ScreenShot-WxH-N.png" in the screenshots folder beside the
// preferences; N is the stored "number", which counts on across runs.
class takeScreenShot : public engine::Component {
  TILTRUN_COMPONENT(takeScreenShot)
 public:
  static constexpr const char* kNumberKey = "number";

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
};

}  // namespace game
