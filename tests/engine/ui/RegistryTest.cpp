// Canvases and event systems are kept in lists by themselves rather than searched for
// every frame; what the lists give must be what a search over the objects would: the
// hierarchy's order, whatever order they were switched on in.
#include <gtest/gtest.h>

#include "engine/core/Objects.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

using namespace engine;

namespace {

std::vector<std::string> Names(const std::vector<Canvas*>& list) {
  std::vector<std::string> out;
  for (Canvas* c : list) out.push_back(c->gameObject()->name);
  return out;
}

TEST(UiRegistry, CanvasesDrawInTheOrderASearchWouldGive) {
  Runtime rt;
  // Equal sorting orders: the hierarchy decides.
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  GameObject* holder = GameObject::Create("Holder");
  a->AddComponent<Canvas>();
  auto* cb = b->AddComponent<Canvas>();
  GameObject* c = GameObject::Create("C");
  c->transform()->SetParent(holder->transform(), false);
  c->AddComponent<Canvas>();
  GameObject* world = GameObject::Create("World");
  world->AddComponent<Canvas>()->renderMode = Canvas::RenderMode::WorldSpace;
  GameObject* top = GameObject::Create("Top");
  top->AddComponent<Canvas>()->sortingOrder = 5;
  GameObject* nested = GameObject::Create("Nested");
  nested->transform()->SetParent(a->transform(), false);
  nested->AddComponent<Canvas>();  // inside A: not a root
  const std::vector<std::string> expected{"World", "A", "B", "C", "Top"};
  EXPECT_EQ(Names(Canvas::ActiveRootCanvases()), expected);

  // Switched off and on again, A is last in enable order but still first in the tree.
  a->SetActive(false);
  EXPECT_EQ(Names(Canvas::ActiveRootCanvases()), (std::vector<std::string>{"World", "B", "C", "Top"}));
  a->SetActive(true);
  cb->setEnabled(false);
  cb->setEnabled(true);
  holder->transform()->SetAsFirstSibling();  // C moves ahead of A and B
  EXPECT_EQ(Names(Canvas::ActiveRootCanvases()), (std::vector<std::string>{"World", "C", "A", "B", "Top"}));
  // A destroyed one is gone.
  DestroyImmediate(b);
  EXPECT_EQ(Names(Canvas::ActiveRootCanvases()), (std::vector<std::string>{"World", "C", "A", "Top"}));
}

TEST(UiRegistry, TheCurrentEventSystemIsTheFirstOnInTheHierarchy) {
  Runtime rt;
  GameObject* first = GameObject::Create("First");
  GameObject* second = GameObject::Create("Second");
  auto* e1 = first->AddComponent<EventSystem>();
  auto* e2 = second->AddComponent<EventSystem>();
  EXPECT_EQ(EventSystem::current(), e1);
  e1->setEnabled(false);
  EXPECT_EQ(EventSystem::current(), e2);
  e1->setEnabled(true);  // back on, after the second in enable order
  EXPECT_EQ(EventSystem::current(), e1);
  second->SetActive(false);
  first->SetActive(false);
  EXPECT_EQ(EventSystem::current(), nullptr);
  // A canvas made while none is on makes one, even with a switched-off one around.
  GameObject::Create("Canvas")->AddComponent<Canvas>();
  EXPECT_EQ(EventSystem::current(), nullptr) << "a switched-off event system still counts";
  first->SetActive(true);
  EXPECT_EQ(EventSystem::current(), e1);
  DestroyImmediate(first);
  EXPECT_EQ(EventSystem::current(), nullptr) << "a destroyed one is not current";
}

}  // namespace
