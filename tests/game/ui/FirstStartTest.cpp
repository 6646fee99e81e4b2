// The first start, played by the real program: a phone asks Stick or Tilt (Tilt only
// once the motion sensor has answered) and stores the answer as the settings do; a
// computer shows its keys until the first key; neither comes back on the next start.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/ScratchDir.h"

namespace {

struct GameRun {
  std::vector<nlohmann::json> events;
  bool Has(const std::string& event, const std::string& key, const nlohmann::json& value) const {
    for (const auto& e : events)
      if (e.value("event", "") == event && e.contains(key) && e[key] == value) return true;
    return false;
  }
  // The values "FirstStart" published for isShowing, in order.
  std::vector<bool> Showing() const {
    std::vector<bool> out;
    for (const auto& e : events)
      if (e.value("event", "") == "publish" && e.value("member", "") == "isShowing") out.push_back(e["value"].get<bool>());
    return out;
  }
};

std::string Capture(const std::string& cmd) {
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return "";
  std::string out;
  std::array<char, 4096> buf{};
  while (fgets(buf.data(), buf.size(), p)) out += buf.data();
  pclose(p);
  return out;
}

GameRun Play(const std::string& dir, const std::string& options, const std::string& inputEvents) {
  const std::string input = dir + "/input.json";
  std::ofstream(input, std::ios::trunc) << "{\"events\": [" << inputEvents << "]}";
  std::istringstream lines(Capture("LANG=C " + std::string(TILTRUN_BINARY) + " --scene Menu --headless --frames 40 --trace --prefs " +
                                   dir + "/prefs " + options + " --input " + input));
  GameRun run;
  std::string line;
  while (std::getline(lines, line)) {
    auto j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_object()) run.events.push_back(j);
  }
  return run;
}

// The stored preferences by key.
nlohmann::json Prefs(const std::string& dir) {
  std::istringstream lines(Capture(std::string(TILTRUN_BINARY) + " --prefs " + dir + "/prefs --print-prefs"));
  nlohmann::json out = nlohmann::json::object();
  std::string line;
  while (std::getline(lines, line)) {
    auto j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_object()) out[j.value("key", "")] = j["value"];
  }
  return out;
}

// Taps on a 720x1280 phone, y up from the bottom: the two choices sit side by side in
// the middle of the screen.
const char* const kPhone = "--platform mobile --width 720 --height 1280";
std::string Tap(int frame, int x, int y) {
  return "{\"frame\": " + std::to_string(frame) + ", \"type\": \"pointerDown\", \"x\": " + std::to_string(x) + ", \"y\": " +
         std::to_string(y) + "}, {\"frame\": " + std::to_string(frame + 2) + ", \"type\": \"pointerUp\"}";
}
const int kStickX = 210, kTiltX = 510, kChoiceY = 630;

TEST(FirstStartRun, APhoneWithoutASensorCanOnlyTakeTheStick) {
  const std::string dir = testsupport::ScratchDir("firststart");
  GameRun first = Play(dir, kPhone, Tap(8, kTiltX, kChoiceY) + ", " + Tap(16, kStickX, kChoiceY));
  EXPECT_EQ(first.Showing(), (std::vector<bool>{true, false}));
  EXPECT_FALSE(first.Has("click", "object", "MenuUI/FirstStart/Phone/Card/Tilt"));  // not offered: the tap did nothing
  EXPECT_TRUE(first.Has("click", "object", "MenuUI/FirstStart/Phone/Card/Stick"));
  const auto prefs = Prefs(dir);
  EXPECT_EQ(prefs.value("controllerType", -1), 0);  // Analogic, stored as the settings store it
  EXPECT_EQ(prefs.value("firstStartDone", 0), 1);

  GameRun second = Play(dir, kPhone, Tap(8, kTiltX, kChoiceY));
  EXPECT_TRUE(second.Showing().empty());  // asked once
}

TEST(FirstStartRun, APhoneWhoseSensorAnswersMayChooseTilt) {
  const std::string dir = testsupport::ScratchDir("firststart");
  GameRun first = Play(dir, kPhone, "{\"frame\": 3, \"type\": \"acceleration\", \"x\": 0, \"y\": 0, \"z\": -1}, " + Tap(10, kTiltX, kChoiceY));
  EXPECT_TRUE(first.Has("click", "object", "MenuUI/FirstStart/Phone/Card/Tilt"));
  EXPECT_TRUE(first.Has("publish", "member", "controllerType"));  // the settings' own member told the views
  EXPECT_EQ(first.Showing(), (std::vector<bool>{true, false}));
  EXPECT_EQ(Prefs(dir).value("controllerType", -1), 1);
}

TEST(FirstStartRun, AComputerShowsTheKeysOnceAndTheFirstKeyPutsThemAway) {
  const std::string dir = testsupport::ScratchDir("firststart");
  GameRun first = Play(dir, "", "{\"frame\": 12, \"type\": \"keyPress\", \"key\": \"Space\"}");
  EXPECT_EQ(first.Showing(), (std::vector<bool>{true, false}));
  const auto prefs = Prefs(dir);
  EXPECT_EQ(prefs.value("firstStartDone", 0), 1);
  EXPECT_FALSE(prefs.contains("controllerType"));  // nothing asked, nothing chosen

  GameRun second = Play(dir, "", "");
  EXPECT_TRUE(second.Showing().empty());
}

}  // namespace
