/*
 * Exercises the small game helpers for flag tests, colour and vector edits, random colours,
 * iteration and child listing, mostly against hand-written results. The random colour test instead
 * seeds the shared looks generator, records three draws, seeds it again and expects the helper to
 * turn the same draws into a colour. The iteration test passes in a sequence that tallies its live
 * iterators through a pointer, so the count can still be read after an exception has unwound the
 * loop. The child listing test changes the hierarchy between asking for the children and walking
 * them, which shows when the reading happens.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <list>
#include <stdexcept>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "game/util/CollectionExtension.h"
#include "game/util/Colors.h"
#include "game/util/EnumerationExtensions.h"
#include "game/util/SceneObjects.h"
#include "game/util/Swizzling.h"

using namespace engine;
using game::CollectionExtension;
using game::EnumerationExtensions;
using game::SceneQuery::Colors;
using game::SceneQuery::SceneObjects;
using game::SceneQuery::Swizzling;

namespace {
enum class Platforms { None = 0, Editor = 1, PC = 2, Mobile = 4, Console = 8 };
enum class Wide : uint32_t { Top = 0x80000000u, Low = 1 };
// The cast is needed because 0x80000000 does not fit in int32_t, so the bare constant would be a
// narrowing error here. The stored value is negative, which would defeat a flag test written as
// "greater than zero".
enum class Signed : int32_t { Top = static_cast<int32_t>(0x80000000u), Low = 1 };
constexpr Platforms operator|(Platforms a, Platforms b) { return static_cast<Platforms>(static_cast<int>(a) | static_cast<int>(b)); }
// Builds combinations that have no enumerator of their own, such as 0x80000001 for Top and Low
// together.
template <class E>
E Bits(uint32_t v) {
  return static_cast<E>(v);
}
}  // namespace

// A zero check asks for no bits, so every value passes it, None included. With PC = 2 and Mobile =
// 4 the combined check is 6: a value of 6 passes, but 2 fails because bit 4 is absent.
TEST(EnumerationExtensions, HasNeedsEveryBitOfTheCheck) {
  struct Case {
    Platforms value, check;
    bool expected;
  } cases[] = {
      {Platforms::None, Platforms::None, true},
      {Platforms::PC, Platforms::None, true},
      {Platforms::PC | Platforms::Mobile, Platforms::Mobile, true},
      {Platforms::PC | Platforms::Mobile, Platforms::PC | Platforms::Mobile, true},
      {Platforms::PC, Platforms::PC | Platforms::Mobile, false},
      {Platforms::Editor, Platforms::Console, false},
      {Platforms::None, Platforms::Editor, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(EnumerationExtensions::Has(c.value, c.check), c.expected) << static_cast<int>(c.value) << " has " << static_cast<int>(c.check);
  // The top bit is a flag like any other, for unsigned and signed enumerations.
  EXPECT_TRUE(EnumerationExtensions::Has(Bits<Wide>(0x80000001u), Wide::Top));
  EXPECT_FALSE(EnumerationExtensions::Has(Wide::Low, Wide::Top));
  EXPECT_TRUE(EnumerationExtensions::Has(Bits<Signed>(0x80000001u), Signed::Top));
  EXPECT_FALSE(EnumerationExtensions::Has(Signed::Low, Signed::Top));
}

TEST(EnumerationExtensions, RefusesWhatIsNotAnEnumeration) {
  try {
    // Plain ints compile here, so the refusal can only be seen at run time, as an exception.
    EnumerationExtensions::Has(3, 1);
    FAIL() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Value provided is not an enumerated type!");
  }
}

TEST(Colors, WithAlphaKeepsTheChannelsAndDoesNotClamp) {
  const Color c(0.2f, 0.4f, 0.6f, 0.8f);
  EXPECT_EQ(Colors::WithAlpha(c, 0), Color(0.2f, 0.4f, 0.6f, 0));
  EXPECT_EQ(Colors::WithAlpha(c, 1.5f).a, 1.5f);
  EXPECT_EQ(Colors::WithAlpha(c, -1).a, -1.f);
  EXPECT_EQ(Swizzling::WithZ({1, 2, 3}, -7), Vec3(1, 2, -7));
}

TEST(CollectionExtension, RandomColorDrawsBlueGreenRedBelow255) {
  Random::InitLooksState(99);
  // Declarators in one statement are initialised left to right, so the first draw is blue, then
  // green, then red. Drawing inside the Color call would leave the order unspecified.
  const int b = Random::LooksRange(0, 255), g = Random::LooksRange(0, 255), r = Random::LooksRange(0, 255);
  Random::InitLooksState(99);
  const Color c = CollectionExtension::randomColor();
  EXPECT_EQ(c, Color(r / 255.f, g / 255.f, b / 255.f, 1.f));
  for (int i = 0; i < 5000; ++i) {
    const Color x = CollectionExtension::randomColor();
    for (int ch = 0; ch < 3; ++ch) {
      // Rounding undoes the division by 255, whose float result may land just beside the whole
      // number.
      const long byte = std::lround(x[ch] * 255);
      ASSERT_GE(byte, 0);
      ASSERT_LE(byte, 254);
    }
    ASSERT_EQ(x.a, 1.f);
  }
}

namespace {
// A sequence whose iterators count themselves, to see them released.
struct Counted {
  std::vector<int> items;
  int* live;
  struct It {
    const std::vector<int>* v;
    size_t i;
    int* live;
    It(const std::vector<int>* v, size_t i, int* live) : v(v), i(i), live(live) { ++*live; }
    // Copies must count too, since the destructor runs for each of them; otherwise the tally would
    // drop below zero.
    It(const It& o) : v(o.v), i(o.i), live(o.live) { ++*live; }
    ~It() { --*live; }
    int operator*() const { return (*v)[i]; }
    It& operator++() {
      ++i;
      return *this;
    }
    bool operator!=(const It& o) const { return i != o.i; }
  };
  It begin() const { return It(&items, 0, live); }
  It end() const { return It(&items, items.size(), live); }
};
}  // namespace

TEST(CollectionExtension, EachVisitsInOrderAndReleasesOnFailure) {
  std::vector<int> seen;
  CollectionExtension::Each(std::list<int>{3, 1, 2}, [&](int v) { seen.push_back(v); });
  int array[] = {5, 6, 7};
  // Taking int& compiles only if the array's own elements are handed over, not temporaries.
  CollectionExtension::Each(array, [&](int& v) { seen.push_back(v); });
  EXPECT_EQ(seen, (std::vector<int>{3, 1, 2, 5, 6, 7}));

  int calls = 0;
  CollectionExtension::Each(std::vector<int>{}, [&](int) { ++calls; });
  std::array<int, 0> none{};
  CollectionExtension::Each(none, [&](int) { ++calls; });
  EXPECT_EQ(calls, 0);

  int live = 0;
  Counted seq{{1, 2, 3, 4}, &live};
  std::vector<int> visited;
  // The callback records 2 before throwing, so visited ends as 1, 2 while 3 and 4 are never
  // reached.
  EXPECT_THROW(CollectionExtension::Each(seq,
                                         [&](int v) {
                                           visited.push_back(v);
                                           if (v == 2) throw std::runtime_error("stop");
                                         }),
               std::runtime_error);
  EXPECT_EQ(visited, (std::vector<int>{1, 2}));
  EXPECT_EQ(live, 0) << "iterators released after the failure";
}

TEST(SceneObjects, GetChildrenIsDirectChildrenInOrderReadLazily) {
  Runtime rt;
  GameObject* root = GameObject::Create("Root");
  std::vector<std::string> names;
  for (GameObject* c : SceneObjects::GetChildren(root)) names.push_back(c->name);
  EXPECT_TRUE(names.empty());

  for (const char* n : {"B", "A", "C"}) GameObject::Create(n)->transform()->SetParent(root->transform());
  // Child 0 is still B at this point. The grandchild must stay out of the list below, which holds
  // direct children only.
  GameObject::Create("Grandchild")->transform()->SetParent(root->transform()->GetChild(0));
  root->transform()->GetChild(2)->SetAsFirstSibling();  // C, B, A

  auto children = SceneObjects::GetChildren(root);  // nothing read yet
  // D joins after the call but before the loop, so it shows up only if the children are read
  // during the walk.
  GameObject::Create("D")->transform()->SetParent(root->transform());
  for (GameObject* c : children) names.push_back(c->name);
  EXPECT_EQ(names, (std::vector<std::string>{"C", "B", "A", "D"}));

  // A second pass starts afresh.
  names.clear();
  for (GameObject* c : children) names.push_back(c->name);
  EXPECT_EQ(names.size(), 4u);
}
