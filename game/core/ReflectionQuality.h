#pragma once

namespace game {

// How reflective surfaces are drawn, stored under "reflectionQuality" (0 low, 1 high).
// Low draws no mirror views (the surfaces stay glossy); high draws them at up to
// kHighSize pixels square. Damaged values read as the default.
class ReflectionQuality {
 public:
  enum Level { Low = 0, High = 1 };
  static constexpr const char* kKey = "reflectionQuality";
  static constexpr int kHighSize = 512;
  // The software rasteriser keeps its frame rate only without the extra scene renders.
  static constexpr Level kDefault = Low;

  static Level level();
  static void setLevel(int level);
  static bool reflectionsOn() { return level() == High; }
  // The largest reflection texture the setting allows.
  static int maxTextureSize() { return reflectionsOn() ? kHighSize : 0; }
};

}  // namespace game
