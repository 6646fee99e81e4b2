#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/Platform.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/InputState.h"
#include "engine/platform/InputDevices.h"

using namespace engine;

// The SDL event translation, fed through SDL's own queue (no window or display needed).
TEST(InputDevicesTest, EventsReachInputAndQuit) {
  Runtime rt;
  InputDevices sdl;
  std::string error;
  ASSERT_TRUE(sdl.Open(error)) << error;
  InputState::Get().AddSource(sdl);
  Platform::ClearQuit();

  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_g;
  SDL_PushEvent(&e);
  e.key.keysym.sym = SDLK_LEFT;
  SDL_PushEvent(&e);
  e.key.keysym.sym = SDLK_SPACE;
  e.key.repeat = 1;  // auto-repeat is no new press
  SDL_PushEvent(&e);
  SDL_Event f{};
  f.type = SDL_FINGERDOWN;
  f.tfinger.fingerId = 12345;
  f.tfinger.x = 0.25f;
  f.tfinger.y = 0.25f;
  SDL_PushEvent(&f);
  rt.Frame(0.1);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::G));
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1.f);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);  // SDL's id becomes the lowest free one
  // No window: the screen size scales, y flips to bottom-up.
  EXPECT_EQ(Input::GetTouch(0).position, Vec2(0.25f * Platform::screenWidth(), 0.75f * Platform::screenHeight()));

  e.type = SDL_KEYUP;
  e.key.keysym.sym = SDLK_g;
  e.key.repeat = 0;
  SDL_PushEvent(&e);
  SDL_Event q{};
  q.type = SDL_QUIT;
  SDL_PushEvent(&q);
  rt.Frame(0.1);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::G));
  EXPECT_TRUE(Platform::quitRequested());
  Platform::ClearQuit();
  sdl.Close();
}
