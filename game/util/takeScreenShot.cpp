#include "game/util/takeScreenShot.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/TypeInfo.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/render/Screenshot.h"

namespace game {

using namespace engine;

std::string takeScreenShot::Folder() { return (std::filesystem::path(PlayerPrefs::directory()) / "screenshots").string(); }

void takeScreenShot::Update() {
  if (Input::GetKeyDown(KeyCode::G)) {
    Capture();
    return;
  }
  // The window is asked for its new size only on a frame without a shot: the backend
  // resizes before it draws the frame, and a picture taken then would not be the size
  // its name gives.
  if (m_resizeNext) {
    m_resizeNext = false;
    Screen::SetResolution(kWidth, kHeight, false);
  }
}

void takeScreenShot::Capture() {
  // Named after the screen as it is now, before the phone-portrait window asked for
  // below comes.
  resolution = std::to_string(Screen::width()) + "X" + std::to_string(Screen::height());
  const int number = PlayerPrefs::GetInt(kNumberKey, 0);
  const std::string folder = Folder();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) Log::Error("Cannot make the screenshots folder " + folder + ": " + ec.message(), this);
  const std::string path = (std::filesystem::path(folder) / ("ScreenShot-" + resolution + "-" + std::to_string(number) + ".png")).string();
  Screenshot::Capture(path);
  PlayerPrefs::SetInt(kNumberKey, number + 1);
  Log::Info("Screenshot: " + path, this);
  m_lastPath = path;
  m_resizeNext = true;  // a 640 x 1136 window, for store pictures
}

// Reflection of this file's types; the folder's list calls it.
void RegistertakeScreenShotTypes() {
  Register<takeScreenShot>("takeScreenShot", "Component")
      .Property("resolution", &takeScreenShot::lastResolution)
      .Property("lastPath", &takeScreenShot::lastPath)
      .Command("Capture", &takeScreenShot::Capture);
}

}  // namespace game
