// Every test program registers the engine's and the game's types first, as the
// executable does, so scene files and templates load the same way in tests.
#include <gtest/gtest.h>

#include "app/lib/Composition.h"

int main(int argc, char** argv) {
  app::RegisterAllTypes();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
