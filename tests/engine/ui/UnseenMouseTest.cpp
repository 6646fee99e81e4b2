// A mouse that has never reported anything points nowhere: nothing under the window's
// corner is hovered (a run with no window has no mouse at all), and the first move
// hovers at once.
#include <gtest/gtest.h>

#include <algorithm>

#include "UiTestScene.h"
#include "engine/input/InputState.h"

using namespace engine;
using uitest::Probe;
using uitest::UiScene;

TEST_F(UiScene, AMouseThatNeverMovedHoversNothing) {
  events->inputSource = nullptr;  // the engine's own input, as the game runs
  InputState& in = InputState::Get();
  ImageBox("Corner", nullptr, 0, 0, 100, 100)->gameObject()->AddComponent<Probe>();
  for (int i = 0; i < 3; ++i) Step();
  EXPECT_TRUE(uitest::TakeJournal().empty()) << "the pointer's (0, 0) is no place";
  EXPECT_FALSE(events->IsPointerOverGameObject(-1));
  in.InjectMouseMove({50, 50});
  Step();
  const auto journal = uitest::TakeJournal();
  EXPECT_NE(std::find(journal.begin(), journal.end(), "Corner.Enter"), journal.end());
  EXPECT_TRUE(events->IsPointerOverGameObject(-1));
}
