#include "engine/ui/UiTheme.h"

#include <cstdlib>

namespace engine {

std::string UiTheme::fontPath() {
  // The game ships one face; TILTRUN_FONT lets a packaged build point elsewhere.
  if (const char* env = std::getenv("TILTRUN_FONT")) return env;
  return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

}  // namespace engine
