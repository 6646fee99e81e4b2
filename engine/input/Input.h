#pragma once
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/input/InputTypes.h"
#include "engine/input/KeyCode.h"

namespace engine {

// What the player does this frame: keys, mouse, fingers, named axes, device tilt.
// The state changes only in the PollInput phase of the frame, so every component sees
// the same input during one frame.
//
// Screen positions are pixels with the origin at the bottom-left corner and y up, the
// same space as UI coordinates.
class Input {
 public:
  // Held this frame / went down this frame / came up this frame. A press and release
  // within one frame reports down and up in the same frame without a held frame.
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool anyKey();
  static bool anyKeyDown();

  // 0 left (also the first finger touching the screen), 1 right, 2 middle.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  // The mouse, or the first finger touching the screen.
  static Vec2 mousePosition();
  static Vec2 mouseScrollDelta();
  // The mouse has reported something yet (see InputState::mouseSeen).
  static bool mouseSeen();

  // "Horizontal": right/left arrows, D/A, the left stick's x. "Vertical": up/down arrows,
  // W/S, the left stick's y (up is positive). Raw is -1, 0 or 1 from keys (analogue from a
  // stick); the smoothed value moves 3 units/s towards the keys and 3 units/s back to
  // rest, and starts from 0 when the direction reverses. An unknown name logs an error
  // once and reads 0.
  static float GetAxis(const std::string& axis);
  static float GetAxisRaw(const std::string& axis);

  // Fingers this frame, including those that ended (they stay one frame with phase
  // Ended or Canceled). On desktop the mouse is finger -1 while its left button is held.
  static int touchCount();
  static Touch GetTouch(int index);
  static const std::vector<Touch>& touches();
  // Only the fingers touching the screen now (not those that lifted this frame).
  static std::vector<Touch> fingers();

  // Device acceleration in units of gravity: x to the right of the screen, y to its top,
  // z out of its back, so a phone lying face up reads (0, 0, -1). Zero without a sensor.
  static Vec3 acceleration();
  // A motion sensor has answered: tilt controls can work.
  static bool accelerometerAnswered();
  static int gamepadCount();

  // Gesture notifications raised in PollInput, one call per finger and frame:
  // fingerDown when it begins; fingerDrag every frame it touches the screen (its first
  // frame too; deltaPosition may be zero); fingerUp when it lifts or is cancelled.
  static inline Event<const Touch&> fingerDown;
  static inline Event<const Touch&> fingerDrag;
  static inline Event<const Touch&> fingerUp;
};

}  // namespace engine
