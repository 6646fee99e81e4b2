// The small menu behaviours: the persistent-object guard, the title's breathing and the
// PLAY badge's punch, as placed in the shipped menu.
#include "UiFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/ui/naodestroi.h"

using namespace uitest;

namespace {

class SmallBehavioursTest : public UiFixture {};

TEST_F(SmallBehavioursTest, TheFirstGuardedObjectStaysAndLaterCopiesGo) {
  const std::string scene = tmp + "/Keep.json";
  std::ofstream(scene) << R"({"objects": [{"name": "Keeper", "components": [{"type": "naodestroi"}]}]})";
  MakeRoot("menu/resources", {{"Keep", scene}, {"Other", scene}});
  Load("Keep");
  GameObject* first = Find("Keeper");
  ASSERT_NE(first, nullptr);
  Handle<GameObject> kept = first;
  EXPECT_EQ(naodestroi::Instancia.get(), first->GetComponent<naodestroi>());
  for (const char* next : {"Other", "Keep", "Other"}) {
    Load(next);
    Frames(1);
    auto keepers = FindObjectsOfType<naodestroi>();
    ASSERT_EQ(keepers.size(), 1u) << next;
    EXPECT_EQ(keepers[0]->gameObject(), kept.get()) << "the first one stays, " << next;
  }
  // With the survivor gone the next one takes its place.
  DestroyImmediate(kept.get());
  Load("Keep");
  Frames(1);
  EXPECT_EQ(FindObjectsOfType<naodestroi>().size(), 1u);
  EXPECT_TRUE(naodestroi::Instancia);
}

TEST_F(SmallBehavioursTest, MenuTitleBreathesAndPlayBadgesPulse) {
  MakeMenuRoot();
  Load("Menu");
  Transform* glow = Find("MenuUI/Header/Glow")->transform();
  const Vec3 rest = glow->localScale();
  Frames(1);  // the tween starts on the next tick
  Seconds(0.5);
  EXPECT_NEAR(glow->localScale().x, 12.f, 0.05f);
  EXPECT_NEAR(glow->localScale().y, 5.f, 0.05f);
  Seconds(0.5);  // ping-pong: back where it began (within a frame of the steep end)
  EXPECT_NEAR(glow->localScale().x, rest.x, 0.1f);
  Seconds(0.25);
  EXPECT_GT(glow->localScale().x, rest.x + 0.1f) << "and again, for ever";

  // An unfinished level's PLAY badge wobbles round its own size, never vanishing: the
  // punch of (1, 1, 1) is a sixth of its holder's scale.
  Transform* badge = Find("Map/Level1/Canvas/New")->transform();
  ASSERT_TRUE(badge->gameObject()->activeInHierarchy());
  const Vec3 size = badge->lossyScale();
  float largest = 0.f, smallest = 1e9f;
  for (int i = 0; i < 150; ++i) {
    Frames(1);
    const float ratio = badge->Find("Badge")->lossyScale().x / (size.x / 6.f);
    largest = std::max(largest, ratio);
    smallest = std::min(smallest, ratio);
  }
  EXPECT_GT(largest, 1.08f);
  EXPECT_LT(largest, 1.2f);
  EXPECT_GT(smallest, 0.8f);
}

}  // namespace
