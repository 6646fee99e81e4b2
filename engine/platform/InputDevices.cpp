/*
 * Feeds keyboard, mouse, touch, gamepad and accelerometer input from SDL into the shared
 * InputState. Open starts the SDL subsystems; Pump then drains the event queue, offers events to
 * an optional native filter and hands the rest to Handle, which translates codes and positions
 * with the helpers at the top and injects the result. Two maps carry state from one event to the
 * next: open controllers by SDL instance id, and fingers on the screen by the small id given to
 * the engine. Close releases the controllers and the sensor before the subsystems they belong to.
 */
#include "engine/platform/InputDevices.h"
#include "engine/platform/NativeHooks.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/input/InputState.h"
#include "engine/platform/BrowserInput.h"

namespace engine {

namespace {

// Matches the symbol that the keyboard layout gives, not the key's place. The range tests add an
// offset to the first code of a run, so the engine's letters, digits, function keys and keypad 1
// to 9 must stay consecutive in KeyCode: SDLK_c is A + 2.
KeyCode MapKey(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + (k - SDLK_KP_1));
  switch (k) {
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_AC_BACK: return KeyCode::Escape;  // the phone's back button
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_INSERT: return KeyCode::Insert;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    case SDLK_PAGEUP: return KeyCode::PageUp;
    case SDLK_PAGEDOWN: return KeyCode::PageDown;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    case SDLK_MINUS: return KeyCode::Minus;
    case SDLK_EQUALS: return KeyCode::Equals;
    case SDLK_COMMA: return KeyCode::Comma;
    case SDLK_PERIOD: return KeyCode::Period;
    case SDLK_SLASH: return KeyCode::Slash;
    case SDLK_BACKSLASH: return KeyCode::Backslash;
    case SDLK_SEMICOLON: return KeyCode::Semicolon;
    case SDLK_QUOTE: return KeyCode::Quote;
    case SDLK_LEFTBRACKET: return KeyCode::LeftBracket;
    case SDLK_RIGHTBRACKET: return KeyCode::RightBracket;
    case SDLK_BACKQUOTE: return KeyCode::BackQuote;
    // Apart from the keypad range above because SDL numbers keypad 0 after 9, not before 1.
    case SDLK_KP_0: return KeyCode::Keypad0;
    case SDLK_KP_ENTER: return KeyCode::KeypadEnter;
    case SDLK_KP_PLUS: return KeyCode::KeypadPlus;
    case SDLK_KP_MINUS: return KeyCode::KeypadMinus;
    default: return KeyCode::None;
  }
}

// SDL counts left, middle, right; the engine's numbers put right before middle. Other buttons give
// -1, which Handle drops.
int MapButton(uint8_t b) {
  switch (b) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

// Whose letters the pad prints, for the texts that name its buttons.
PadStyle StyleOf(SDL_GameController* c) {
  switch (SDL_GameControllerGetType(c)) {
    case SDL_CONTROLLER_TYPE_XBOX360:
    case SDL_CONTROLLER_TYPE_XBOXONE: return PadStyle::Xbox;
    case SDL_CONTROLLER_TYPE_PS3:
    case SDL_CONTROLLER_TYPE_PS4:
    case SDL_CONTROLLER_TYPE_PS5: return PadStyle::PlayStation;
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO: return PadStyle::Nintendo;
    default: return PadStyle::Generic;
  }
}

// Buttons go by position, which holds because Open turns SDL's label mapping off. On false, out is
// left unset and must not be read.
bool MapPadButton(uint8_t b, GamepadButton& out) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A: out = GamepadButton::South; return true;
    case SDL_CONTROLLER_BUTTON_B: out = GamepadButton::East; return true;
    case SDL_CONTROLLER_BUTTON_X: out = GamepadButton::West; return true;
    case SDL_CONTROLLER_BUTTON_Y: out = GamepadButton::North; return true;
    case SDL_CONTROLLER_BUTTON_BACK: out = GamepadButton::Back; return true;
    case SDL_CONTROLLER_BUTTON_START: out = GamepadButton::Start; return true;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: out = GamepadButton::LeftShoulder; return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: out = GamepadButton::RightShoulder; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: out = GamepadButton::DPadUp; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: out = GamepadButton::DPadDown; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: out = GamepadButton::DPadLeft; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: out = GamepadButton::DPadRight; return true;
    default: return false;
  }
}

// Window points (top-left origin) to screen pixels (bottom-left origin, y up).
Vec2 ToScreen(uint32_t windowId, float x, float y) {
  SDL_Window* w = SDL_GetWindowFromID(windowId);
  // Used when the window is unknown or has no size: points count as pixels, and the platform's
  // screen height flips y.
  float sx = 1, sy = 1, height = static_cast<float>(Platform::screenHeight());
  if (w) {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(w, &ww, &wh);
    SDL_GetWindowSizeInPixels(w, &pw, &ph);
    // Points and pixels differ on high-DPI screens. In a window of 800x600 points and 1600x1200
    // pixels, (100, 50) becomes (200, 1100).
    if (ww > 0 && wh > 0) sx = static_cast<float>(pw) / ww, sy = static_cast<float>(ph) / wh, height = static_cast<float>(ph);
  }
  return {x * sx, height - y * sy};
}

// Touch positions are normalised to the window, top-left origin.
Vec2 TouchToScreen(uint32_t windowId, float x, float y) {
  float pw = static_cast<float>(Platform::screenWidth()), ph = static_cast<float>(Platform::screenHeight());
  if (SDL_Window* w = SDL_GetWindowFromID(windowId)) {
    int iw = 0, ih = 0;
    SDL_GetWindowSizeInPixels(w, &iw, &ih);
    if (iw > 0 && ih > 0) pw = static_cast<float>(iw), ph = static_cast<float>(ih);
  }
  // In a window of 1000x2000 pixels, a touch at (0.25, 0.1) becomes (250, 1800).
  return {x * pw, (1.f - y) * ph};
}

}  // namespace

// Fails only when SDL's events cannot start; a repeated call while open succeeds without doing
// anything. The hints come first because SDL decides about its signal handlers while it starts up.
bool InputDevices::Open(std::string& error) {
  if (m_open) return true;
  // Touches arrive as fingers only; the engine makes its own primary pointer from them.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // the executable handles SIGINT and SIGTERM itself
  // Buttons by position on every pad: a Nintendo pad's south button jumps too, and the
  // texts name it by its own letter (B).
  SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
  if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
    error = std::string("SDL events: ") + SDL_GetError();
    return false;
  }
  // Collects what really started, so that Close stops exactly those subsystems.
  m_subsystems = SDL_INIT_EVENTS;
  // Controllers and sensors are optional: without them the keyboard and mouse still work.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
    m_subsystems |= SDL_INIT_GAMECONTROLLER;
  else
    Log::Warning(std::string("Game controllers unavailable: ") + SDL_GetError());
  // A missing sensor subsystem is not logged, unlike missing controllers. The first accelerometer
  // that opens is kept, and m_accelerometer stays null if there is none.
  if (SDL_InitSubSystem(SDL_INIT_SENSOR) == 0) {
    m_subsystems |= SDL_INIT_SENSOR;
    for (int i = 0; i < SDL_NumSensors() && !m_accelerometer; ++i)
      if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) m_accelerometer = SDL_SensorOpen(i);
  }
  BrowserInput::Open();
  m_open = true;
  return true;
}

void InputDevices::Close() {
  if (!m_open) return;
  BrowserInput::Close();
  // If SDL has been shut down already, its handles are no longer valid, so they are just
  // forgotten. The same goes for the sensor below.
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER))
    for (auto& [id, c] : m_controllers) SDL_GameControllerClose(c);
  m_controllers.clear();
  if (m_accelerometer && SDL_WasInit(SDL_INIT_SENSOR)) SDL_SensorClose(m_accelerometer);
  m_accelerometer = nullptr;
  // SDL counts the starts of each subsystem, so one that the window or the sound also started
  // keeps running.
  if (SDL_WasInit(m_subsystems)) SDL_QuitSubSystem(m_subsystems);
  m_subsystems = 0;
  m_open = false;
}

// The added event carries a device index, while the later button, axis and removal events carry an
// instance id. The id is therefore looked up here and used as the key and as the engine's id for
// the pad.
void InputDevices::OpenController(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
  if (!c) return;
  const int32_t id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
  if (m_controllers.count(id)) {
    // SDL counts repeated opens of one pad, so this gives back just the extra one and the stored
    // handle stays open.
    SDL_GameControllerClose(c);
    return;
  }
  m_controllers[id] = c;
  InputState::Get().InjectGamepadConnected(id, true, StyleOf(c));
}

// Turns SDL's finger id, which may be any large number, into a small one that stays the same until
// the finger lifts. An unknown finger gets an id only when create is set, otherwise -2.
int InputDevices::FingerSlot(int64_t sdlFinger, bool create) {
  auto it = m_fingers.find(sdlFinger);
  if (it != m_fingers.end()) return it->second;
  if (!create) return -2;
  // The lowest free id, as phones number their fingers.
  int id = 0;
  // Tries 0, 1, 2 and so on against the ids in use: with 0 and 2 on the screen, the next finger
  // gets 1.
  for (bool taken = true; taken; ++id) {
    taken = false;
    for (auto& [k, v] : m_fingers) taken |= v == id;
    if (!taken) break;
  }
  m_fingers[sdlFinger] = id;
  return id;
}

void InputDevices::Handle(const SDL_Event& e) {
  InputState& in = InputState::Get();
  switch (e.type) {
    case SDL_QUIT: Platform::Quit(); break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        if (SDL_Window* w = SDL_GetWindowFromID(e.window.windowID)) {
          int pw = 0, ph = 0;
          // Asks for the size in pixels, because the event itself reports window points.
          SDL_GetWindowSizeInPixels(w, &pw, &ph);
          Platform::setScreenSize(pw, ph);
        }
      } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Keys let go while another window has the focus send no event here, so they would
        // otherwise seem held.
        in.InjectReleaseAll();
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // The system's auto-repeat is dropped, so holding a key injects one press. Keys without a
      // mapping go in as KeyCode::None.
      if (!e.key.repeat) in.InjectKey(MapKey(e.key.keysym.sym), e.type == SDL_KEYDOWN);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) in.InjectMouseMove(ToScreen(e.motion.windowID, e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && MapButton(e.button.button) >= 0) {
        // The pointer moves first, so the press or release happens where the event says and not at
        // the last motion.
        in.InjectMouseMove(ToScreen(e.button.windowID, e.button.x, e.button.y));
        in.InjectMouseButton(MapButton(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
      }
      break;
    case SDL_MOUSEWHEEL: in.InjectScroll({e.wheel.preciseX, e.wheel.preciseY}); break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const Vec2 p = TouchToScreen(e.tfinger.windowID, e.tfinger.x, e.tfinger.y);
      // Only a finger going down may claim an id. A motion or lift whose start was never seen gets
      // -2 and is ignored.
      const int id = FingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (id < 0) break;
      if (e.type == SDL_FINGERDOWN) in.InjectFingerDown(id, p);
      if (e.type == SDL_FINGERMOTION) in.InjectFingerMove(id, p);
      if (e.type == SDL_FINGERUP) {
        in.InjectFingerUp(id, p);
        // Erased after the lift has been injected under its id; from here on that id is free for
        // the next finger.
        m_fingers.erase(e.tfinger.fingerId);
      }
      break;
    }
    case SDL_CONTROLLERDEVICEADDED: OpenController(e.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: {
      // Here which is the instance id, the map's key. A removal of a pad that was never opened
      // finds nothing and injects nothing.
      auto it = m_controllers.find(e.cdevice.which);
      if (it != m_controllers.end()) {
        SDL_GameControllerClose(it->second);
        m_controllers.erase(it);
        in.InjectGamepadConnected(e.cdevice.which, false);
      }
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      GamepadButton b;
      if (MapPadButton(e.cbutton.button, b)) in.InjectGamepadButton(e.cbutton.which, b, e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    }
    case SDL_CONTROLLERAXISMOTION: {
      // SDL's range runs from -32768 to 32767, so the lowest value would come out just under -1
      // without the clamp. Triggers rest at 0 and reach 1.
      const float v = std::clamp(e.caxis.value / 32767.f, -1.f, 1.f);
      switch (e.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: in.InjectGamepadAxis(e.caxis.which, GamepadAxis::LeftX, v); break;
        case SDL_CONTROLLER_AXIS_LEFTY: in.InjectGamepadAxis(e.caxis.which, GamepadAxis::LeftY, -v); break;  // SDL's y is down
        case SDL_CONTROLLER_AXIS_RIGHTX: in.InjectGamepadAxis(e.caxis.which, GamepadAxis::RightX, v); break;
        case SDL_CONTROLLER_AXIS_RIGHTY: in.InjectGamepadAxis(e.caxis.which, GamepadAxis::RightY, -v); break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: in.InjectGamepadAxis(e.caxis.which, GamepadAxis::LeftTrigger, v); break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: in.InjectGamepadAxis(e.caxis.which, GamepadAxis::RightTrigger, v); break;
        default: break;
      }
      break;
    }
    default: break;
  }
}

// Empties the whole queue in one call. An event for which the native filter returns true never
// reaches Handle. The accelerometer is read afterwards, once per call, because polling is also
// what refreshes SDL's sensor data.
void InputDevices::Pump() {
  if (!m_open) return;
  SDL_Event e;
  while (SDL_PollEvent(&e))
    if (!NativeHooks::eventFilter || !NativeHooks::eventFilter(e)) Handle(e);
  if (m_accelerometer) {
    // SDL reports m/s² with gravity pointing away from the ground (+z face up); the
    // engine reads units of gravity with a face-up phone at z = -1.
    float d[3] = {0, 0, 0};
    // A failed read injects nothing, so the zeros in d are not taken for a reading.
    if (SDL_SensorGetData(m_accelerometer, d, 3) == 0)
      InputState::Get().InjectAcceleration(Vec3(-d[0], -d[1], -d[2]) / SDL_STANDARD_GRAVITY);
  }
}

}  // namespace engine
