#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class RectTransform;
class CanvasGroup;
}  // namespace engine

namespace game {

class AnalogicController;

// The thumbstick as the player set it up: its side (the jump area takes the other),
// size and opacity, from the preferences "stickSide" ("left" or "right"), "stickSize"
// ("small", "medium", "large") and "stickOpacity" ("faint", "half", "full"). Applied
// when the HUD is made, before the stick takes its rest position.
class StickLayout : public engine::Component {
  TILTRUN_COMPONENT(StickLayout)
 public:
  static constexpr const char* kSideKey = "stickSide";
  static constexpr const char* kSizeKey = "stickSize";
  static constexpr const char* kOpacityKey = "stickOpacity";
  engine::Handle<engine::RectTransform> stick;
  engine::Handle<engine::CanvasGroup> stickGroup;  // the opacity
  engine::Handle<engine::RectTransform> jumpArea;
  engine::Handle<engine::RectTransform> jumpButton;
  engine::Handle<AnalogicController> controller;  // its drag range grows with the stick

  // The stored choices; an unknown stored value reads as the default (left, medium, full).
  static std::string side();
  static std::string size();
  static std::string opacity();
  static float Scale(const std::string& size);
  static float Alpha(const std::string& opacity);

 protected:
  void Awake() override;
  bool wantsFrameCalls() const override { return false; }
};

}  // namespace game
