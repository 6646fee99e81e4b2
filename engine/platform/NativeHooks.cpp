/*
 * Defines the two process-wide hooks, both empty until something assigns them.
 */
#include "engine/platform/NativeHooks.h"

namespace engine {

std::function<bool(const SDL_Event&)> NativeHooks::eventFilter;
std::function<void(SDL_Window*, void*)> NativeHooks::overlay;

}  // namespace engine
