/*
 * Drives a Trigger3D by calling HandleEnter and HandleExit directly, with no frame run, and checks
 * what it reports. The fixture puts the trigger on a box collider's object and has its four events
 * write into one shared list, so a test can compare which events fired and in what order. Sphere
 * colliders on objects of their own play the bodies that arrive and leave.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/Trigger3D.h"

using namespace engine;
using game::Trigger3D;

namespace {
struct Relay : ::testing::Test {
  Runtime rt;
  Trigger3D* relay = nullptr;
  std::vector<std::string> events;
  void SetUp() override {
    auto* go = GameObject::Create("Volume");
    go->AddComponent<BoxCollider>();
    relay = go->AddComponent<Trigger3D>();
    relay->OnEnter().Add([this](Collider* c) { events.push_back("enter " + c->gameObject()->name); });
    relay->OnExit().Add([this](Collider* c) { events.push_back("exit " + c->gameObject()->name); });
    relay->OnActivate().Add([this] { events.push_back("activate"); });
    relay->OnDeactivate().Add([this] { events.push_back("deactivate"); });
  }
  Collider* Body(const std::string& name, const std::string& tag = "Untagged") {
    auto* go = GameObject::Create(name);
    go->tag = tag;
    return go->AddComponent<SphereCollider>();
  }
};
}  // namespace

// SetUp adds the box without touching isTrigger; the flag is expected to come from adding the
// relay.
TEST_F(Relay, MarksItsColliderAsATrigger) { EXPECT_TRUE(relay->ColliderComponent()->isTrigger); }

TEST_F(Relay, FirstArrivalActivatesLastDepartureDeactivates) {
  Collider* a = Body("A", "Player");
  Collider* b = Body("B", "Player");
  relay->HandleEnter(a);
  relay->HandleEnter(b);
  relay->HandleExit(a);
  EXPECT_TRUE(relay->Active());
  relay->HandleExit(b);
  EXPECT_EQ(events, (std::vector<std::string>{"enter A", "activate", "enter B", "exit A", "exit B", "deactivate"}));
  EXPECT_FALSE(relay->Active());
}

TEST_F(Relay, TagFilterIgnoresOthersEntirely) {
  relay->limitToTag = "Player";
  Collider* crate = Body("Crate");
  relay->HandleEnter(crate);
  relay->HandleExit(crate);
  EXPECT_TRUE(events.empty());
  relay->limitToTag = "";
  // The crate's earlier arrival was ignored, so this one counts as the first and activates.
  relay->HandleEnter(crate);
  EXPECT_EQ(events, (std::vector<std::string>{"enter Crate", "activate"}));
}

TEST_F(Relay, ExitOfAColliderThatNeverEnteredStillReportsTheExit) {
  Collider* a = Body("A");
  Collider* stranger = Body("S");
  relay->HandleEnter(a);
  events.clear();
  relay->HandleExit(stranger);
  // S was not inside, so its exit is reported but takes nothing off the list: A keeps the relay
  // active.
  EXPECT_EQ(events, (std::vector<std::string>{"exit S"}));
  EXPECT_TRUE(relay->Active());
  relay->HandleEnter(a);  // entering twice lists it twice
  relay->HandleExit(a);
  EXPECT_TRUE(relay->Active());
  // A was listed twice and one exit takes off one entry, which leaves 1.
  EXPECT_EQ(relay->Inside().size(), 1u);
}
