#pragma once
#include "engine/core/Math.h"
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace game {

// A first-time tip: when the player first rolls into this trigger the panel shows `text`
// for `showSeconds`; the preferences remember it, so later runs stay quiet. The text
// lives here, one field per tip, where a translator finds it.
class LevelHint : public engine::Component {
  TILTRUN_COMPONENT(LevelHint)
 public:
  std::string text;
  std::string hintKey;  // stored under "Hint.<hintKey>"; empty: the object's name
  float showSeconds = 7.f;
  engine::Handle<engine::GameObject> panel;
  engine::Handle<engine::Text> label;

  // The preference that says this tip was shown.
  std::string StoredKey() const;
  bool alreadyShown() const;
  // Shows the tip unless it was shown before; true when it shows now.
  bool Show();

 protected:
  void Awake() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider* other) override;

 private:
  // On a screen wider than about 2:1 (a phone on its side) the card under the clock would
  // sit on the ball; it moves to the side, under the pause button, instead.
  void PlaceForScreen();
  float m_left = 0.f;
  bool m_authoredKept = false;
  engine::Vec2 m_anchorMin{0.f}, m_anchorMax{0.f}, m_pivot{0.f}, m_position{0.f}, m_size{0.f};
};

}  // namespace game
