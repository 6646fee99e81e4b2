#pragma once
#include <functional>

struct SDL_Window;
typedef union SDL_Event SDL_Event;

namespace engine {

// Where a tool drawn over the game (the editor's panels) meets the window: it sees the
// raw events first and draws over the finished frame. Set by the executable before the
// window opens, for the whole process; empty in the game and in tests.
struct NativeHooks {
  // True keeps the event from the game (the tool's panel has the pointer or keyboard).
  static std::function<bool(const SDL_Event& event)> eventFilter;
  // After every camera and the 2D layer, before screenshots are read and the swap.
  static std::function<void(SDL_Window* window, void* glContext)> overlay;
};

}  // namespace engine
