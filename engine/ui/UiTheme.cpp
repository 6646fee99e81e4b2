#include "engine/ui/UiTheme.h"

#include "engine/render/Font.h"

namespace engine {

// The game ships one face; the renderer knows where to look for it.
std::string UiTheme::fontPath() { return Font::DefaultPath(); }

}  // namespace engine
