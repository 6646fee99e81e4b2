#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace game {

// A line that names the player's keys: `pattern` (English, translated like any text)
// with "{roll}", "{jump}", "{pause}" and "{retry}" put in from the current bindings, so
// a rebound key or another language shows at once. The arrows always roll and Escape
// always pauses, so those stay named beside a rebound key; with a pad connected its
// buttons join in, by the letters that pad prints ("Space or ✕ to jump").
class KeyHint : public engine::Component {
  TILTRUN_COMPONENT(KeyHint)
 public:
  std::string pattern = "{roll} to roll · {jump} to jump · {pause} to pause";
  engine::Handle<engine::Text> target;  // the Text on this object when unset

  // The pattern filled in for the current keys and language.
  std::string Compose() const;

 protected:
  void Start() override;
  void Update() override;

 private:
  void Refresh();
  std::string m_shownFor;  // the language and keys the text was made for
};

}  // namespace game
