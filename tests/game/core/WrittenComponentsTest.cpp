// The writer's output for game components, held against a file written by hand: every
// kind of reference a level holds (an object, a component, a transform, a resource, an
// empty one) and scene-wired events with and without a constant.
#include "tests/engine/data/WrittenTree.h"

namespace {

using writtentree::WrittenTree;

TEST_F(WrittenTree, ACheckpointItsDoorAndItsTriggersAreWrittenAsByHand) { ExpectWrittenAsByHand("Gate"); }

}  // namespace
