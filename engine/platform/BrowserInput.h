#pragma once
#include <string>

namespace engine {

// What the browser gives beyond SDL's events: the motion sensor (SDL's web build has
// only a dummy one; phones report `devicemotion`) and the page's back button, which the
// page forwards as the game's back key. Nothing on the desktop.
class BrowserInput {
 public:
  static void Open();
  static void Close();
  // A motion event with data has arrived: the device has a sensor that answers.
  static bool sensorAnswered();
  // The page's language (navigator.language, "pt-BR"); empty outside a browser page.
  static std::string Locale();
};

}  // namespace engine
