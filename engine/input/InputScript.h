#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/data/TypeInfo.h"
#include "engine/input/InputState.h"
#include "engine/input/KeyCode.h"

namespace engine {

class Runtime;

// A timeline of input events played at given frames (tests, recorded runs, demos).
// File format: docs/ENGINE.md, "Input and audio". Frame 0 is the first frame run after
// Attach; an entry takes effect in that frame's PollInput.
class InputScript final : public InputSource {
 public:
  struct Entry {
    enum Kind { KeyDown, KeyUp, MouseMove, MouseDown, MouseUp, PointerDown, PointerMove, PointerUp, PointerCancel, Acceleration, Axis };
    long long frame = 0;
    Kind kind = KeyDown;
    KeyCode key = KeyCode::None;
    int id = 0;  // finger id or mouse button
    Vec3 v{0.f};
    bool hasPosition = false;
    std::string axis;
    std::optional<float> value;
  };

  // False with an error naming the file, the entry and the field.
  bool Load(const std::string& path, std::string& error);
  bool Parse(const Value& doc, const std::string& sourceName, std::string& error);

  // Plays into InputState from the next frame of `rt` while this object lives; Detach
  // (or destroying it) stops it.
  void Attach(Runtime& rt);
  void Detach();
  void Feed(InputState& state) override;
  bool finished() const;
  const std::vector<Entry>& entries() const { return m_entries; }
  // The last frame an entry names (-1 when empty).
  long long lastFrame() const { return m_entries.empty() ? -1 : m_entries.back().frame; }

 private:
  struct Player {
    std::vector<Entry> entries;
    size_t next = 0;
    long long startFrame = 0;
    bool stopped = false;
  };
  std::vector<Entry> m_entries;
  std::shared_ptr<Player> m_player;
  Runtime* m_runtime = nullptr;
};

}  // namespace engine
