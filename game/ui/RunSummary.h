#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

// The panel the menu shows once after the last gate: each level's time from its stored
// record and its best time, in three columns, with a Continue button (Return, a pad's
// South or a click; Escape closes it too).
class RunSummary final : public engine::Component {
  TILTRUN_COMPONENT(RunSummary)
 public:
  engine::Handle<engine::GameObject> panel;
  engine::Handle<engine::Text> levelsText;
  engine::Handle<engine::Text> timesText;
  engine::Handle<engine::Text> bestsText;
  engine::Handle<engine::Button> continueButton;

  bool shown() const;
  // Fills the columns from the records and shows the panel.
  void Show();
  void Continue();
  // A level's clock cost as the summary shows it: "18.0 s" spent, or "+13.9 s" when the
  // level gave back more than it took (a golden ball's bonus).
  static std::string ClockText(float taken);

 protected:
  void Start() override;
  bool wantsFrameCalls() const override { return false; }
};

}  // namespace game
