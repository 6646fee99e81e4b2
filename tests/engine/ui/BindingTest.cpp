/*
 * Binds text, fill, slider, button and active-state views to a small model and checks what reaches
 * the widgets. A model setter stores its value and publishes it under a name; a view bound to that
 * name shows the current value at the next Step and later ones as soon as they are published. The
 * slider and the buttons also work the other way, calling the model's registered properties and
 * commands by name. The last test gets the same wiring from a scene file instead of code.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/core/Log.h"
#include "engine/data/Observable.h"
#include "engine/data/Resources.h"
#include "engine/ui/BoundActive.h"
#include "engine/ui/BoundButton.h"
#include "engine/ui/BoundFill.h"
#include "engine/ui/BoundSlider.h"
#include "engine/ui/BoundText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

using namespace engine;
using uitest::UiScene;

namespace {

// A model like the level manager: published members, properties and commands.
class ClockModel : public ObservableComponent {
  TILTRUN_COMPONENT(ClockModel)
 public:
  float timeLeft() const { return m_timeLeft; }
  // Stores first and publishes second, so that a listener reading the getter during the
  // notification sees the new value.
  void setTimeLeft(float v) {
    m_timeLeft = v;
    Publish("timeLeft", v);
  }
  bool paused() const { return m_paused; }
  void setPaused(bool p) {
    m_paused = p;
    Publish("paused", p);
  }
  float volume() const { return m_volume; }
  void setVolume(float v) {
    m_volume = v;
    // Counts every pass through the setter, which lets the slider test tell a display update from
    // a write back to the model.
    ++volumeWrites;
    Publish("volume", v);
  }
  void Retry() { ++retries; }
  void SetControllerType(std::string name) { scheme = name; }

  float m_timeLeft = 42.5f;
  bool m_paused = false;
  float m_volume = 0.5f;
  int retries = 0;
  int volumeWrites = 0;
  std::string scheme;
};

// Runs during static initialisation, before any test. The strings are the names that Bind and
// BoundButton::command use. timeLeft is registered both as a Field, straight to the member, and as
// a Property, whose setter publishes.
auto reg = Register<ClockModel>("ClockModel", "Component")
               .Field("timeLeft", &ClockModel::m_timeLeft)
               .Property("timeLeft", &ClockModel::timeLeft, &ClockModel::setTimeLeft)
               .Property("paused", &ClockModel::paused, &ClockModel::setPaused)
               .Property("volume", &ClockModel::volume, &ClockModel::setVolume)
               .Command("Retry", &ClockModel::Retry)
               .Command("SetControllerType", &ClockModel::SetControllerType);

}  // namespace

TEST_F(UiScene, BoundTextFollowsAPublishedMember) {
  auto* model = GameObject::Create("Manager")->AddComponent<ClockModel>();
  auto* go = Box("Clock", nullptr, 0, 0, 200, 60);
  auto* text = go->AddComponent<Text>();
  auto* view = go->AddComponent<BoundText>();
  // Rounds to a whole number and pads it to two digits: 42.5 gives 43, 5 gives 05 and 2.6 gives
  // 03.
  view->format = "{0:00}";
  view->Bind(model, "timeLeft");
  Step();
  EXPECT_EQ(text->text, "43");  // the current value, shown at start
  // No Step follows the setter: the text has to change within Publish itself.
  model->setTimeLeft(5.f);
  EXPECT_EQ(text->text, "05");
  model->setTimeLeft(2.6f);
  EXPECT_EQ(text->text, "03");
  model->Publish("state", 3);  // other members leave it alone
  EXPECT_EQ(text->text, "03");
  // The view outlives its model without trouble.
  DestroyImmediate(model->gameObject());
  Step();
  EXPECT_EQ(text->text, "03");
}

TEST_F(UiScene, BadFormatIsLoggedWithTheField) {
  LogCapture log;
  auto* model = GameObject::Create("Manager")->AddComponent<ClockModel>();
  auto* go = Box("Clock", nullptr, 0, 0, 200, 60);
  auto* text = go->AddComponent<Text>();
  text->text = "keep";
  auto* view = go->AddComponent<BoundText>();
  // The closing brace is left out on purpose. The format is used both at the first Step and on the
  // publish below, and neither may touch the text.
  view->format = "{0:00";
  view->Bind(model, "timeLeft");
  Step();
  model->setTimeLeft(1.f);
  EXPECT_EQ(text->text, "keep");
  EXPECT_TRUE(log.Contains("field \"format\"", LogLevel::Error));
}

TEST_F(UiScene, ButtonInvokesACommandByName) {
  LogCapture log;
  auto* model = GameObject::Create("Manager")->AddComponent<ClockModel>();
  auto* retry = ImageBox("Retry", nullptr, 0, 0, 200, 100)->gameObject()->AddComponent<Button>();
  auto* bound = retry->gameObject()->AddComponent<BoundButton>();
  bound->source = model;
  bound->command = "Retry";
  auto* tilt = ImageBox("Tilt", nullptr, 300, 0, 200, 100)->gameObject()->AddComponent<Button>();
  auto* boundTilt = tilt->gameObject()->AddComponent<BoundButton>();
  boundTilt->source = model;
  boundTilt->command = "SetControllerType";
  // Handed to the command as its one string parameter, so the click ends in
  // SetControllerType("tilt").
  boundTilt->argument = "tilt";
  MouseDown(50, 50);
  MouseUp(50, 50);
  EXPECT_EQ(model->retries, 1);
  MouseDown(350, 50);
  MouseUp(350, 50);
  EXPECT_EQ(model->scheme, "tilt");
  // Renamed after a click has already worked: the new name must count at the next click, so the
  // command found earlier may not be kept. An unknown name logs an error and calls nothing.
  bound->command = "Retyr";
  MouseDown(50, 50);
  MouseUp(50, 50);
  EXPECT_EQ(model->retries, 1);
  EXPECT_TRUE(log.Contains("no command \"Retyr\"", LogLevel::Error));
}

TEST_F(UiScene, SliderBindsBothWays) {
  auto* model = GameObject::Create("Settings")->AddComponent<ClockModel>();
  Image* track = ImageBox("Volume", nullptr, 100, 100, 200, 40);
  auto* slider = track->gameObject()->AddComponent<Slider>();
  auto* view = track->gameObject()->AddComponent<BoundSlider>();
  view->Bind(model, "volume");
  Step();
  EXPECT_FLOAT_EQ(slider->value(), 0.5f);
  model->setVolume(0.25f);
  EXPECT_FLOAT_EQ(slider->value(), 0.25f);
  EXPECT_EQ(model->volumeWrites, 1);  // showing the model's value does not write it back
  // Pressing at three quarters of the track sets the volume through the property.
  MouseDown(250, 120);
  // The track runs from x = 100 to 300, so a press at 250 gives (250 - 100) / 200 = 0.75.
  EXPECT_FLOAT_EQ(slider->value(), 0.75f);
  EXPECT_FLOAT_EQ(model->volume(), 0.75f);
  // Dragging past the end clamps.
  MouseAt(400, 120);
  MouseUp(400, 120);
  // x = 400 would come to (400 - 100) / 200 = 1.5, which is held at 1 before it reaches the model.
  EXPECT_FLOAT_EQ(model->volume(), 1.f);
}

TEST_F(UiScene, ActiveAndFillFollowTheirMembers) {
  auto* model = GameObject::Create("Manager")->AddComponent<ClockModel>();
  auto* pausePanel = Box("PausePanel", nullptr, 0, 0, 10, 10);
  auto* playHud = Box("PlayHud", nullptr, 0, 0, 10, 10);
  auto* binder = GameObject::Create("Binders");
  auto* showPause = binder->AddComponent<BoundActive>();
  showPause->target = pausePanel;
  showPause->Bind(model, "paused");
  auto* hideHud = binder->AddComponent<BoundActive>();
  hideHud->target = playHud;
  // Two views share one member with opposite results: the HUD is active exactly while paused is
  // false.
  hideHud->invert = true;
  hideHud->Bind(model, "paused");
  Image* bar = ImageBox("Bar", nullptr, 0, 0, 100, 10);
  bar->type = Image::Type::Filled;
  auto* fill = bar->gameObject()->AddComponent<BoundFill>();
  // The fill is the value divided by this maximum: 42.5 / 100 = 0.425. The later 150 would give
  // 1.5 and is held at 1.
  fill->maxValue = 100;
  fill->Bind(model, "timeLeft");
  Step();
  EXPECT_FALSE(pausePanel->activeSelf());
  EXPECT_TRUE(playHud->activeSelf());
  EXPECT_FLOAT_EQ(bar->fillAmount, 0.425f);
  model->setPaused(true);
  EXPECT_TRUE(pausePanel->activeSelf());
  EXPECT_FALSE(playHud->activeSelf());
  model->setTimeLeft(150);
  EXPECT_FLOAT_EQ(bar->fillAmount, 1.f);
}

TEST_F(UiScene, ViewsAreDeclaredInSceneFiles) {
  Resources::SetRoot(std::string(TILTRUN_SOURCE_DIR) + "/tests/engine/ui/assets");
  // Has to come before LoadNow, which finds the scene by its bare name.
  Resources::InstallSceneResolver(rt);
  std::string error;
  ASSERT_TRUE(rt.LoadNow("BoundHud", &error)) << error;
  events = EventSystem::current();
  ASSERT_NE(events, nullptr);
  // The loaded scene's event system must read the fixture's input, or the mouse helpers below
  // would not reach its buttons.
  events->inputSource = [this](UiInputFrame& f) { f = input; };
  Step();
  auto* model = Find("Manager")->GetComponent<ClockModel>();
  auto* clock = Find("Hud/Clock")->GetComponent<Text>();
  EXPECT_EQ(clock->text, "Time 42.5");
  model->setTimeLeft(7.25f);
  // One decimal, with halves rounded away from zero: 7.25 becomes 7.3.
  EXPECT_EQ(clock->text, "Time 7.3");
  // The Retry button sits at the bottom-left corner, 200 x 100.
  MouseDown(20, 20);
  MouseUp(20, 20);
  EXPECT_EQ(model->retries, 1);
  // The wired onClick also ran: it hid the pause hint.
  EXPECT_FALSE(Find("Hud/Hint")->activeSelf());
}
