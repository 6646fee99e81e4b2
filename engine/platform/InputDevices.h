#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "engine/input/InputState.h"

union SDL_Event;
struct _SDL_GameController;
struct _SDL_Sensor;

namespace engine {

// Turns SDL events into engine input: keys, mouse, fingers, game controllers, the
// accelerometer, window resizes and the quit request. The one SDL event pump of the game.
class InputDevices final : public InputSource {
 public:
  // Starts SDL's event, controller and sensor subsystems (shared with the window code).
  bool Open(std::string& error);
  void Close();
  // Drains SDL's event queue into InputState; called in PollInput before the state update.
  void Pump();
  void Feed(InputState&) override { Pump(); }
  bool isOpen() const { return m_open; }

 private:
  void Handle(const SDL_Event& e);
  void OpenController(int deviceIndex);
  int FingerSlot(int64_t sdlFinger, bool create);

  bool m_open = false;
  uint32_t m_subsystems = 0;
  std::map<int32_t, _SDL_GameController*> m_controllers;  // by joystick instance id
  std::map<int64_t, int> m_fingers;                       // SDL finger -> engine finger id
  _SDL_Sensor* m_accelerometer = nullptr;
};

}  // namespace engine
