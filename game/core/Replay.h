#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/data/TypeInfo.h"

namespace game {

// A recorded level run: the ball's input at every physics step from the level scene's
// start up to the gate of `level`, with what the run needs to be played again the same
// way (seed, starting level and clock, fixed step) and the hash of the level's content
// when it was recorded. Also a few of the ball's positions in `level` for its ghost.
// One small JSON file a level (replays/LEVEL.json beside the preferences), versioned,
// written atomically; the best run of each level is the one kept. A run with retries in
// it is written as version 2 (its "retries"), any other as version 1, which older
// builds read too.
struct Replay {
  static constexpr const char* kFormat = "tiltrun-replay";
  static constexpr int kVersion = 2;
  // Over eleven days of 0.02 s steps: a file saying more is damaged, not read into memory.
  static constexpr long long kMaxSteps = 50'000'000;

  struct Step {
    float x = 0, z = 0;  // the move input the step rolled with
    int jumps = 0;       // Jump() calls made just before the step
  };
  struct Gate {
    std::string level;
    long long step = 0;  // steps run when the gate was reached (in that step)
    float clock = 0;
  };
  struct Retry {
    long long step = 0;  // steps run when Retry was pressed (between that step and the next)
    float clock = 0;     // the clock then
  };

  std::string level;       // the level this is the run of: its gate ends the input
  std::string startLevel;  // the level the scene started at
  std::string scene = "f1";
  std::string contentHash;
  uint32_t seed = 0;
  double fixedStep = 0.02;
  float startClock = 0;
  float spent = 0;  // game seconds from the level's start to its gate: less is better
  std::vector<Step> input;
  std::vector<Gate> gates;  // every gate of the run, in order; the last is `level`'s
  std::vector<Retry> retries;  // every retry of the run, in order
  long long ghostFrom = 0;  // the step at which `level` began (its countdown's end or its door)
  int ghostEvery = 5;       // steps between two ghost points
  std::vector<engine::Vec3> ghost;

  engine::Value ToJson() const;
  // The same document as the file's text (what Save writes), made without a tree.
  std::string ToText() const;
  // Reads a replay file's text; false with `error` one line naming the file and the field.
  static bool Parse(const std::string& text, const std::string& file, Replay& out, std::string& error);
  static bool Load(const std::string& path, Replay& out, std::string& error);
  // Atomically, as the preferences are written; false with `error` on a failed write.
  bool Save(const std::string& path, std::string& error) const;

  // The replays folder beside the preferences, and the file of a level's best run.
  static std::string Directory();
  static std::string PathFor(const std::string& level);
  // A hash of everything the level scene is made of (its scene file, the templates and
  // the level configurations); a replay recorded on other content is out of date.
  static std::string ContentHash(const std::string& scene);
  // The same, worked out from the files whatever was kept.
  static std::string HashContent(const std::string& scene);
};

}  // namespace game
