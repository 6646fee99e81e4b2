// The time changer: contacts with kill volumes and scene-event calls move the level clock.
#include <gtest/gtest.h>

#include "engine/core/Objects.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeInfo.h"
#include "engine/data/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/GameManager.h"
#include "game/level/perdeponto.h"

using namespace engine;

namespace {

// Frame time given to each rt.Frame call in Steps: 50 frames make one second.
constexpr float kStep = 0.02f;

// The runtime is a member, so it exists before SetUp creates the manager in it, and each test
// starts with its own runtime and a clock at 100.
struct TimeChanger : ::testing::Test {
  Runtime rt;
  game::GameManager* gm = nullptr;
  // Amounts in the order the manager reported them. The list tells two losses of 10 from a single
  // loss of 20, which the clock alone can't.
  std::vector<float> extraTimes;
  void SetUp() override {
    gm = GameObject::Create("GameManager")->AddComponent<game::GameManager>();
    gm->setTimeLeft(100.f);  // not running: the clock only moves by extra time
    gm->OnGetExtraTime.Add([this](float t) { extraTimes.push_back(t); });
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) rt.Frame(kStep);
  }
  // The box is 2 units wide and centred on `at`, so it reaches 1 unit each way. As a trigger it
  // reports the contact without pushing the body out.
  static GameObject* Volume(const char* tag, Vec3 at) {
    auto* go = GameObject::Create(tag);
    go->tag = tag;
    go->transform()->setPosition(at);
    auto* box = go->AddComponent<BoxCollider>();
    box->size = Vec3(2.f);
    box->isTrigger = true;
    return go;
  }
  // A floating body that goes where it is put.
  static GameObject* Body(const char* tag, Vec3 at) {
    auto* go = GameObject::Create("Body");
    go->tag = tag;
    go->transform()->setPosition(at);
    go->AddComponent<SphereCollider>()->radius = 0.5f;
    go->AddComponent<Rigidbody>()->useGravity = false;
    return go;
  }
};

TEST_F(TimeChanger, EachTouchOfAVolumeWithItsTagCounts) {
  struct Case {
    const char* what;
    const char* volumeTag;
    const char* tagGround;
    float extraTime;
    // For a matching tag this is 100 + 2 * extraTime, such as 100 - 20 = 80; otherwise it stays
    // 100.
    float after;  // clock after two visits
  } cases[] = {
      {"kill volume takes 10 s each time", "Kill", "Kill", -10.f, 80.f},
      {"positive time adds", "Kill", "Kill", 5.f, 110.f},
      {"other tags do nothing", "Untagged", "Kill", -10.f, 100.f},
      {"own tag", "Lava", "Lava", -1.f, 98.f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The rows share one manager, so the clock must go back to 100 or the last row's change would
    // carry over.
    gm->setTimeLeft(100.f);
    GameObject* volume = Volume(c.volumeTag, Vec3(0.f));
    // The body starts 10 units away, well clear of the box, so its first move to the origin is a
    // real entry.
    GameObject* body = Body("Untagged", Vec3(10.f, 0.f, 0.f));
    auto* p = body->AddComponent<game::perdeponto>();
    p->tagGround = c.tagGround;
    p->extraTime = c.extraTime;
    for (int visit = 0; visit < 2; ++visit) {
      body->transform()->setPosition(Vec3(0.f));
      Steps(3);  // staying inside counts once
      // Leaving ends the contact; without it the second visit would be part of the first and count
      // nothing.
      body->transform()->setPosition(Vec3(10.f, 0.f, 0.f));
      Steps(2);
    }
    EXPECT_FLOAT_EQ(gm->timeLeft(), c.after);
    // Both objects must go before the next row, or its body would also touch this row's volume at
    // the origin.
    DestroyImmediate(volume);
    DestroyImmediate(body);
  }
}

TEST_F(TimeChanger, PerdetempoChangesTheClockThenRaisesItsEvent) {
  auto* p = GameObject::Create("Changer")->AddComponent<game::perdeponto>();
  p->extraTime = -10.f;
  std::vector<float> seen;
  // The listener reads the clock while the event is being raised, so 90 as its first entry proves
  // the loss was applied before the event.
  p->pontonegativo.AddListener([&] { seen.push_back(gm->timeLeft()); });
  // The first call goes through the command registry by name, the second straight to the method.
  // Both must take 10 s and raise the event once.
  TypeRegistry::Of<game::perdeponto>()->FindCommand("perdetempo")->invoke(*p, Value());
  p->perdetempo();
  EXPECT_FLOAT_EQ(gm->timeLeft(), 80.f);
  EXPECT_EQ(seen, (std::vector<float>{90.f, 80.f}));  // after the clock moved
  EXPECT_EQ(extraTimes, (std::vector<float>{-10.f, -10.f}));
}

TEST_F(TimeChanger, WithoutALevelManagerNothingHappens) {
  DestroyImmediate(gm->gameObject());
  auto* p = GameObject::Create("Changer")->AddComponent<game::perdeponto>();
  int raised = 0;
  p->pontonegativo.AddListener([&] { ++raised; });
  p->perdetempo();
  // The event does not depend on a manager: it is still raised once when there is no clock to
  // change.
  EXPECT_EQ(raised, 1);
}

TEST_F(TimeChanger, TimeLossVolumeTemplateCostsTheBallTenSecondsAnEntry) {
  Resources::SetRoot(std::string(TILTRUN_SOURCE_DIR) + "/assets");
  std::string error;
  ASSERT_NE(Resources::LoadTemplate("TimeLossVolume", &error), nullptr) << error;
  Resources::Instantiate("TimeLossVolume");
  // The ball gets no time changer here, so the loss has to come from what the template brings
  // along.
  GameObject* ball = Body("Player", Vec3(10.f, 1.5f, 0.f));
  for (int visit = 0; visit < 2; ++visit) {
    ball->transform()->setPosition(Vec3(0.f, 1.5f, 0.f));
    Steps(3);
    ball->transform()->setPosition(Vec3(10.f, 1.5f, 0.f));
    Steps(2);
  }
  EXPECT_FLOAT_EQ(gm->timeLeft(), 80.f);
  EXPECT_EQ(extraTimes, (std::vector<float>{-10.f, -10.f}));
}

}  // namespace
