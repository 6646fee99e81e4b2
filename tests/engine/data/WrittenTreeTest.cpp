// The writer's output for visuals and UI, held against files written by hand.
#include "tests/engine/data/WrittenTree.h"

namespace {

using writtentree::WrittenTree;

// Lamp: a mesh renderer with a full material (colour, texture tiling and offset, extra
// floats and colours), a second renderer with a list of two, a light, and an inactive
// child with a disabled camera. Hud: a canvas, and rect transforms with an image and a
// text carrying every setting.
TEST_F(WrittenTree, VisualsAndUiAreWrittenAsByHand) {
  for (const char* name : {"Lamp", "Hud"}) ExpectWrittenAsByHand(name);
}

}  // namespace
