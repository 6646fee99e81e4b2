// The scene-query library: colour and vector variants, sequence helpers, random choice,
// flag arithmetic, log decorations and the scene-object queries, which must read the
// scene only while they are iterated.
#include <gtest/gtest.h>

#include <array>
#include <list>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "game/util/CollectionExtension.h"
#include "game/util/Collections.h"
#include "game/util/Colors.h"
#include "game/util/EnumerationExtensions.h"
#include "game/util/LayerNames.h"
#include "game/util/Log.h"
#include "game/util/SceneObjects.h"
#include "game/util/Swizzling.h"
#include "game/util/Util.h"

using namespace engine;
using game::CollectionExtension;
using game::EnumerationExtensions;
using game::LayerNames;
using game::Util;
using game::SceneQuery::Collections;
using game::SceneQuery::Colors;
using game::SceneQuery::SceneObjects;
using game::SceneQuery::Swizzling;
namespace SQ = game::SceneQuery;

namespace {
// Top is bit 31 of the uint32_t, so the rows that use it also cover a value that does not fit in a
// signed int.
enum class Flags : uint32_t { None = 0, A = 1, B = 2, C = 4, Top = 0x80000000u };
// A scoped enum has no built-in |. A | B gives 3, which has no enumerator of its own but is a
// valid value because the underlying type is fixed.
Flags operator|(Flags a, Flags b) { return static_cast<Flags>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b)); }

// The loop here is what makes a lazy query run, so the result is a snapshot of the scene at the
// moment of the call. auto&& accepts a stored query as well as a temporary one. The elements must
// not be null, since their name is read.
std::vector<std::string> Names(auto&& objects) {
  std::vector<std::string> out;
  for (GameObject* go : objects) out.push_back(go->name);
  return out;
}
// Parents are set in the order of the calls, and the expected sibling order in the tests below
// follows from that: B before C, A before B.
GameObject* Child(GameObject* parent, const std::string& name) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetParent(parent->transform(), false);
  return go;
}
}  // namespace

TEST(Colors, EveryChannelByFloatAndByByte) {
  // The channels are fifths, which land on whole bytes: 0.2 * 255 = 51, 0.4 gives 102, 0.6 gives
  // 153 and 0.8 gives 204. The trip through the 32-bit colour therefore leaves them where they
  // were, apart from float rounding.
  const Color c(0.2f, 0.4f, 0.6f, 0.8f);
  // The "blue byte" row starts from a red of 2 and a green of -1 and gets 1 and 0 back: the byte
  // version clamps even the channels it was not asked to change, while the float version lets 1.5
  // and -1 through.
  struct Case {
    const char* what;
    Color got, want;
  } cases[] = {
      {"red", Colors::WithRed(c, 1.5f), Color(1.5f, 0.4f, 0.6f, 0.8f)},  // not clamped
      {"green", Colors::WithGreen(c, 0.f), Color(0.2f, 0.f, 0.6f, 0.8f)},
      {"blue", Colors::WithBlue(c, -1.f), Color(0.2f, 0.4f, -1.f, 0.8f)},
      {"alpha", Colors::WithAlpha(c, 0), Color(0.2f, 0.4f, 0.6f, 0.f)},  // an int literal is the float version
      // Bytes: through the 32-bit colour, so the other channels come back as byte/255.
      {"red byte", Colors::WithRed(c, std::uint8_t{255}), Color(1.f, 102 / 255.f, 153 / 255.f, 204 / 255.f)},
      {"green byte", Colors::WithGreen(c, std::uint8_t{0}), Color(51 / 255.f, 0.f, 153 / 255.f, 204 / 255.f)},
      {"blue byte", Colors::WithBlue(Color(2.f, -1.f, 0.f, 1.f), std::uint8_t{128}), Color(1.f, 0.f, 128 / 255.f, 1.f)},
      {"alpha byte", Colors::WithAlpha(c, std::uint8_t{1}), Color(51 / 255.f, 102 / 255.f, 153 / 255.f, 1 / 255.f)},
  };
  // EXPECT_FLOAT_EQ allows a few units in the last place, which is needed because a value such as
  // 102 / 255.f need not have the same bits as 0.4f.
  for (const Case& k : cases)
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(k.got[i], k.want[i]) << k.what << " channel " << i;
}

// The source components differ from one another and from the new value 9, so writing or picking
// the wrong one changes the result.
TEST(Swizzling, ReplacesOneComponentOrPicksTwo) {
  EXPECT_EQ(Swizzling::WithX(Vec2(1, 2), 9), Vec2(9, 2));
  EXPECT_EQ(Swizzling::WithY(Vec2(1, 2), 9), Vec2(1, 9));
  EXPECT_EQ(Swizzling::WithX(Vec3(1, 2, 3), 9), Vec3(9, 2, 3));
  EXPECT_EQ(Swizzling::WithY(Vec3(1, 2, 3), 9), Vec3(1, 9, 3));
  EXPECT_EQ(Swizzling::WithZ(Vec3(1, 2, 3), 9), Vec3(1, 2, 9));
  EXPECT_EQ(Swizzling::XY(Vec3(1, 2, 3)), Vec2(1, 2));
  EXPECT_EQ(Swizzling::XZ(Vec3(1, 2, 3)), Vec2(1, 3));
  EXPECT_EQ(Swizzling::YZ(Vec3(1, 2, 3)), Vec2(2, 3));
}

TEST(Collections, SequenceToStringHasNoSpacesAndClosesOnTheLastComma) {
  // An empty sequence has no last comma to turn into the closing bracket, so zero, one and two
  // elements are separate cases.
  const std::vector<int> none, one{7}, two{1, 2};
  const std::vector<std::string> words{"a b", "c"};
  // Elements that are sequences themselves are written by the same rule, and the empty one in the
  // middle has to keep its place as [].
  const std::vector<std::vector<int>> nested{{1}, {}, {2, 3}};
  const std::list<float> floats{0.5f, -2.f};
  // The pointer needs a real element type, because a bare nullptr would tell the template nothing
  // about the sequence. Null is written as "null", which keeps it apart from the "[]" of an empty
  // sequence.
  const std::vector<int>* missing = nullptr;
  struct Case {
    std::string got, want;
  } cases[] = {
      {Collections::SequenceToString(none), "[]"},
      {Collections::SequenceToString(one), "[7]"},
      {Collections::SequenceToString(two), "[1,2]"},
      {Collections::SequenceToString(words), "[a b,c]"},  // text as it is
      {Collections::SequenceToString(nested), "[[1],[],[2,3]]"},
      {Collections::SequenceToString(floats), "[0.5,-2]"},
      {Collections::SequenceToString(missing), "null"},
      {Collections::SequenceToString(&two), "[1,2]"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(Collections, ContainsIndexEmptinessAndDictionaryDefaults) {
  const std::vector<int> items{4, 8, 15, 16, 8};
  // The order of the wanted values does not matter, nor does the kind of container they come in.
  // An empty set of wanted values counts as contained.
  EXPECT_TRUE(Collections::ContainsAll(items, std::vector<int>{8, 4}));
  EXPECT_TRUE(Collections::ContainsAll(items, std::vector<int>{}));
  EXPECT_FALSE(Collections::ContainsAll(items, std::list<int>{8, 42}));
  EXPECT_EQ(Collections::IndexOf(items, 8), 1);  // the first of two
  EXPECT_EQ(Collections::IndexOf(items, 42), -1);
  // IndexOf also takes a condition in place of a value. Both 15 and 16 are over 10, and the lower
  // index, 2, is returned.
  EXPECT_EQ(Collections::IndexOf(items, [](int v) { return v > 10; }), 2);
  EXPECT_EQ(Collections::IndexOf(items, [](int v) { return v > 100; }), -1);

  const std::vector<int> empty;
  // Three ways of having nothing are told apart here: a null pointer, an empty container, and a
  // pointer to an empty container.
  const std::vector<int>* none = nullptr;
  EXPECT_TRUE(Collections::IsNullOrEmpty(none));
  EXPECT_TRUE(Collections::IsNullOrEmpty(empty));
  EXPECT_TRUE(Collections::IsNullOrEmpty(&empty));
  EXPECT_FALSE(Collections::IsNullOrEmpty(items));

  const std::map<std::string, int> scores{{"a", 3}};
  // A missing key gives the value type's zero unless the caller passes a fallback. The map is
  // const, so a lookup cannot add the key.
  EXPECT_EQ(Collections::GetValueOrDefault(scores, "a"), 3);
  EXPECT_EQ(Collections::GetValueOrDefault(scores, "b"), 0);
  EXPECT_EQ(Collections::GetValueOrDefault(scores, "b", -1), -1);
}

TEST(Random, EmptyGivesTheEmptyValueOneElementAlwaysThatElement) {
  Runtime rt;
  Random::InitState(5);
  // With nothing to choose from, the result is the element type's own empty value: 0 for int, ""
  // for string and nullptr for a pointer.
  const std::vector<int> emptyInts;
  const std::array<std::string, 0> emptyArray{};
  const std::list<GameObject*> emptyList;
  EXPECT_EQ(CollectionExtension::Random(emptyInts), 0);
  EXPECT_EQ(CollectionExtension::Random(emptyArray), "");
  EXPECT_EQ(Util::Random(emptyList), nullptr);
  // Fifty rounds give an index other than 0 many chances to show itself.
  for (int i = 0; i < 50; ++i) {
    ASSERT_EQ(CollectionExtension::Random(std::vector<int>{42}), 42);
    ASSERT_EQ(Util::Random(std::list<std::string>{"only"}), "only");
    ASSERT_EQ(Util::Random(std::array<int, 1>{9}), 9);
  }
}

TEST(Random, EveryElementCanComeAndTheDrawIsTheEnginesOwn) {
  Runtime rt;
  const std::vector<int> items{10, 20, 30, 40};
  const std::list<int> linked(items.begin(), items.end());  // copied to an array first
  std::map<int, int> seen;
  Random::InitState(11);
  // With 400 draws over four values each is expected about 100 times, with a standard deviation
  // near 8.7, so the limit of 60 lies more than four deviations below. The fixed seed makes the
  // counts the same on each run.
  for (int i = 0; i < 400; ++i) ++seen[CollectionExtension::Random(linked)];
  // The map holds just the values that were drawn, so the loop below could not notice one that
  // never came; the size check does.
  EXPECT_EQ(seen.size(), 4u);
  for (auto& [v, n] : seen) EXPECT_GT(n, 60) << v;  // about 100 each

  // Both draws start from seed 3. The helper must therefore use the first number of the engine's
  // stream, over the range 0 to 4, to arrive at the same index; an extra draw before it would
  // shift the result.
  Random::InitState(3);
  const int index = Random::Range(0, 4);
  Random::InitState(3);
  EXPECT_EQ(Util::Random(items), items[static_cast<size_t>(index)]);

  // Colours are looks: they come from the looks stream.
  Random::InitLooksState(8);
  // The stream is seeded again before each call because a draw moves it on. Equal colours then
  // mean that the three entry points take the same numbers in the same order.
  const Color a = CollectionExtension::randomColor();
  Random::InitLooksState(8);
  EXPECT_EQ(Util::RandomColor(), a);
  Random::InitLooksState(8);
  EXPECT_EQ(Util::Random(Color(0.f)), a);  // the argument is not read
}

TEST(EnumerationExtensions, IncludeRemoveMissing) {
  // In the third row the value is A | C = 5 and the bits are A | B = 3. Include gives 7 and Remove
  // gives 4. Missing is true because B is absent, even though A is there: it asks whether the
  // whole set is present. An empty set of bits is not missing, as the None row shows.
  struct Case {
    Flags value, bits;
    Flags included, removed;
    bool missing;
  } cases[] = {
      {Flags::A, Flags::B, Flags::A | Flags::B, Flags::A, true},
      {Flags::A | Flags::B, Flags::B, Flags::A | Flags::B, Flags::A, false},
      {Flags::A | Flags::C, Flags::A | Flags::B, Flags::A | Flags::B | Flags::C, Flags::C, true},
      {Flags::None, Flags::None, Flags::None, Flags::None, false},
      {Flags::Top | Flags::A, Flags::Top, Flags::Top | Flags::A, Flags::A, false},
  };
  for (const Case& c : cases) {
    // A scoped enum cannot be streamed into the failure message, so the numbers are taken out
    // first.
    const auto v = static_cast<uint32_t>(c.value), b = static_cast<uint32_t>(c.bits);
    EXPECT_EQ(EnumerationExtensions::Include(c.value, c.bits), c.included) << v << " + " << b;
    EXPECT_EQ(EnumerationExtensions::Remove(c.value, c.bits), c.removed) << v << " - " << b;
    EXPECT_EQ(EnumerationExtensions::Missing(c.value, c.bits), c.missing) << v << " missing " << b;
  }
  // The unary plus turns each lambda into a plain function pointer. Three lambdas have three
  // different types, and the braced list needs a single one.
  for (auto call : {+[] { EnumerationExtensions::Include(3, 1); }, +[] { EnumerationExtensions::Remove(3, 1); },
                    +[] { EnumerationExtensions::Missing(3, 1); }}) {
    // The exception is caught by hand so that its text can be compared as well as its type.
    try {
      call();
      // This line is reached when the call returned without throwing.
      ADD_FAILURE() << "no error for a plain number";
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), "Value provided is not an enumerated type!");
    }
  }
}

TEST(SceneQueryLog, DecorationsAndLevels) {
  Runtime rt;
  GameObject* ball = GameObject::Create("Ball");
  // A quarter of a second is exact in binary, so six frames add up to 1.5 with no rounding in the
  // printed time.
  for (int i = 0; i < 6; ++i) rt.Frame(0.25);  // 1.5 s in six frames
  EXPECT_EQ(SQ::Log::WithObjectName("hit", ball), "[Ball] hit");
  EXPECT_EQ(SQ::Log::WithObjectName("hit", nullptr), "[null] hit");
  // The seconds are padded to three digits and followed by milliseconds; the frame number is
  // padded to five digits.
  EXPECT_EQ(SQ::Log::WithTimestamp("hit"), "[001.500] hit");
  EXPECT_EQ(SQ::Log::WithFrame("hit"), "[00006] hit");
  // The full line puts the time first and the object second, and it leaves the frame number out.
  EXPECT_EQ(SQ::Log::ToLogString("hit", ball->transform()), "[001.500] [Ball] hit");  // a component names its object

  LogCapture log;
  SQ::Log::Info(ball, "plain {0}");
  SQ::Log::Warn(ball, "speed {0} at {1}", 2.5, "gate");
  // The placeholders go by index, so {1}{0} with 1 and "x" gives x1. Doubled braces come out as
  // single ones, and {7}, which has no argument, stays as written.
  SQ::Log::Error(ball, "{1}{0} {{kept}} {7}", 1, "x");
  ASSERT_EQ(log.entries.size(), 3u);
  EXPECT_EQ(log.entries[0].level, LogLevel::Info);
  EXPECT_EQ(log.entries[0].message, "[001.500] [Ball] plain {0}");  // no arguments: not a format
  EXPECT_EQ(log.entries[1].level, LogLevel::Warning);
  EXPECT_EQ(log.entries[1].message, "[001.500] [Ball] speed 2.5 at gate");
  EXPECT_EQ(log.entries[2].level, LogLevel::Error);
  EXPECT_EQ(log.entries[2].message, "[001.500] [Ball] x1 {kept} {7}");
  // The context is the path of the object, not its bare name; for a root object such as this one
  // the two read the same.
  EXPECT_EQ(log.entries[2].context, ball->Path());
}

TEST(SceneObjects, PathRootAncestorsAndDescendantsInPreOrder) {
  Runtime rt;
  // A
  //   B
  //     B1
  //       B1a
  //     B2
  //   C
  //     C1
  GameObject* a = GameObject::Create("A");
  GameObject* b = Child(a, "B");
  GameObject* b1 = Child(b, "B1");
  GameObject* b1a = Child(b1, "B1a");
  Child(b, "B2");
  GameObject* c = Child(a, "C");
  GameObject* c1 = Child(c, "C1");

  // Paths run from the root down with slashes between the names, and a root's path is its name
  // alone.
  EXPECT_EQ(SceneObjects::GetPath(b), "A/B");
  EXPECT_EQ(SceneObjects::GetPath(b1a), "A/B/B1/B1a");
  EXPECT_EQ(SceneObjects::GetPath(a), "A");
  EXPECT_EQ(SceneObjects::GetRoot(b1a), a);
  EXPECT_EQ(SceneObjects::GetRoot(a), a);

  using V = std::vector<std::string>;
  // The whole subtree of B comes before its sibling C. Ancestors run the other way, from the
  // nearest parent up to the root.
  EXPECT_EQ(Names(SceneObjects::GetDescendants(a)), (V{"B", "B1", "B1a", "B2", "C", "C1"}));
  EXPECT_EQ(Names(SceneObjects::GetDescendantsAndSelf(b)), (V{"B", "B1", "B1a", "B2"}));
  EXPECT_TRUE(Names(SceneObjects::GetDescendants(c1)).empty());
  EXPECT_EQ(Names(SceneObjects::GetAncestors(b1a)), (V{"B1", "B", "A"}));
  EXPECT_EQ(Names(SceneObjects::GetAncestorsAndSelf(b1a)), (V{"B1a", "B1", "B", "A"}));
  EXPECT_TRUE(Names(SceneObjects::GetAncestors(a)).empty());
  // A null start gives an empty sequence, so callers can loop over it without a check.
  EXPECT_TRUE(Names(SceneObjects::GetDescendants(nullptr)).empty());

  // The pair of b1a with itself fixes the edge of the rule: an object is not its own ancestor.
  struct Case {
    GameObject *x, *y;
    bool xAncestorOfY;
  } cases[] = {{a, b1a, true}, {b, b1a, true}, {c, b1a, false}, {b1a, b1a, false}, {b1a, a, false}, {c, c1, true}};
  for (const Case& k : cases) {
    // The two questions mirror each other, so the same answer is expected with the arguments
    // swapped.
    EXPECT_EQ(SceneObjects::IsAncestorOf(k.x, k.y), k.xAncestorOfY) << k.x->name << " over " << k.y->name;
    EXPECT_EQ(SceneObjects::IsDescendantOf(k.y, k.x), k.xAncestorOfY) << k.y->name << " under " << k.x->name;
  }
}

TEST(SceneObjects, QueriesReadTheSceneOnlyWhileIterated) {
  Runtime rt;
  GameObject* root = GameObject::Create("Root");
  GameObject* a = Child(root, "A");
  Child(a, "A1");
  Child(root, "B");

  // Made before the scene changes, read after: the change is seen.
  auto descendants = SceneObjects::GetDescendants(root);
  auto ancestors = SceneObjects::GetAncestors(a);
  // Both stored queries get something to notice: A2 adds an entry to the descendants, and Top adds
  // one to the ancestors of A, which were just Root when the query was made.
  Child(a, "A2");
  GameObject* top = GameObject::Create("Top");
  root->transform()->SetParent(top->transform(), false);
  EXPECT_EQ(Names(descendants), (std::vector<std::string>{"A", "A1", "A2", "B"}));
  EXPECT_EQ(Names(ancestors), (std::vector<std::string>{"Root", "Top"}));

  // A counter on every element handed out: stopping after two touches two, nothing
  // runs before the loop, and each loop starts again.
  int visited = 0;
  // The action holds a reference to visited, so the counter has to outlive the query.
  auto counted = CollectionExtension::LazyEach(SceneObjects::GetDescendants(top), [&](GameObject*) { ++visited; });
  EXPECT_EQ(visited, 0);
  int taken = 0;
  for (GameObject* go : counted) {
    (void)go;
    // The break comes while the second element is in hand, before the loop steps on, so the third
    // is not fetched and its action does not run.
    if (++taken == 2) break;
  }
  EXPECT_EQ(visited, 2);
  for (GameObject* go : counted) (void)go;
  // The second loop starts from the beginning and passes the five descendants of Top: Root, A, A1,
  // A2 and B.
  EXPECT_EQ(visited, 2 + 5);

  // The filters are lazy too: the action runs for each element the filter looks at.
  visited = 0;
  root->tag = "Finish";
  // setLayer changes this one object. A1 and A2 keep their layer, and so the layer filter at the
  // end finds A alone.
  a->setLayer(9);
  // The counter sits underneath the filter, so it counts the elements that are tested and not the
  // ones that match.
  auto tagged = SceneObjects::WithTag(CollectionExtension::LazyEach(SceneObjects::GetDescendantsAndSelf(top), [&](GameObject*) { ++visited; }),
                                      "Finish");
  EXPECT_EQ(visited, 0);
  EXPECT_EQ(Names(tagged), (std::vector<std::string>{"Root"}));
  // Top itself and its five descendants were looked at to find the one match.
  EXPECT_EQ(visited, 6);
  EXPECT_EQ(Names(SceneObjects::OnLayer(SceneObjects::GetDescendants(top), 9)), (std::vector<std::string>{"A"}));
}

TEST(CollectionExtension, LazyEachCallsJustBeforeEachElement) {
  const std::vector<int> items{1, 2, 3};
  std::vector<std::string> order;
  // The interleaved record tells an action run on the way from one run over the whole list in
  // advance, which would put the three "act" entries first.
  for (int v : CollectionExtension::LazyEach(items, [&](int v) { order.push_back("act " + std::to_string(v)); }))
    order.push_back("got " + std::to_string(v));
  EXPECT_EQ(order, (std::vector<std::string>{"act 1", "got 1", "act 2", "got 2", "act 3", "got 3"}));
  int calls = 0;
  for (int v : CollectionExtension::LazyEach(std::vector<int>{}, [&](int) { ++calls; })) (void)v;
  EXPECT_EQ(calls, 0);
}

TEST(SceneObjects, AddChildResetsCopiesTheLayerAndNames) {
  Runtime rt;
  GameObject* parent = GameObject::Create("Parent");
  parent->setLayer(7);
  // With the parent at x = 5, a child whose local position is zero ends up at (5, 0, 0) in the
  // world. Resetting the world position in place of the local one would fail here.
  parent->transform()->setPosition({5, 0, 0});
  GameObject* original = GameObject::Create("Crate");
  // The original gets an offset and a scale of its own, so a copy that kept them would be noticed.
  original->transform()->setLocalPosition({1, 2, 3});
  original->transform()->setLocalScale({2, 2, 2});
  Child(original, "Lid");

  // The AddChild calls run while the table is built, so the three new objects are already under
  // the parent when the loop starts. An empty name means that the row does not check it.
  struct Case {
    const char* what;
    GameObject* made;
    std::string name;
    int children;
  } cases[] = {
      {"default name", SceneObjects::AddChild(parent), "New Game Object", 0},
      {"named", SceneObjects::AddChild(parent, std::string("Slot")), "Slot", 0},
      {"copy", SceneObjects::AddChild(parent, original), "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(c.made, nullptr);
    if (!c.name.empty()) {
      EXPECT_EQ(c.made->name, c.name);
    }
    EXPECT_EQ(c.made->transform()->parent(), parent->transform());
    EXPECT_EQ(c.made->transform()->localPosition(), Vec3(0.f));
    EXPECT_EQ(c.made->transform()->localScale(), Vec3(1.f));
    EXPECT_EQ(c.made->transform()->position(), Vec3(5, 0, 0));
    EXPECT_EQ(c.made->layer(), 7);
    EXPECT_EQ(c.made->transform()->childCount(), c.children);
  }
  // The index 2 is the "copy" row, so it has to follow the order of the table.
  EXPECT_NE(cases[2].made, original);
  EXPECT_EQ(original->transform()->localPosition(), Vec3(1, 2, 3));  // the original is untouched

  // A null parent is allowed: the object is still made and named, and it stands at the root of the
  // scene.
  GameObject* orphan = SceneObjects::AddChild(nullptr, std::string("Orphan"));
  ASSERT_NE(orphan, nullptr);
  EXPECT_EQ(orphan->transform()->parent(), nullptr);
  EXPECT_EQ(orphan->name, "Orphan");
}

TEST(SceneObjects, DestroyChildrenDeactivatesAtOnceAndRemovesAtTheEndOfTheFrame) {
  Runtime rt;
  GameObject* parent = GameObject::Create("Parent");
  GameObject* a = Child(parent, "A");
  Child(a, "A1");
  GameObject* b = Child(parent, "B");
  // The handles are taken while the objects exist. After the frame the raw pointers must not be
  // read any more, whereas a handle can still be asked whether its object is there.
  Handle<GameObject> ha = a, hb = b;
  SceneObjects::DestroyChildren(parent);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
  // The removal waits for this frame, which is why a and b could still be read just above.
  rt.Frame(0.02);
  EXPECT_FALSE(ha);
  EXPECT_FALSE(hb);
  EXPECT_EQ(parent->transform()->childCount(), 0);
  SceneObjects::DestroyChildren(parent);  // nothing left: nothing happens
}

TEST(SceneObjects, LayersByNumberAndByName) {
  Runtime rt;
  // The name table is reached through static calls and not through rt, so the name given here has
  // to be taken back at the end of the test.
  ASSERT_TRUE(LayerNames::SetName(12, "Buttons3D"));
  GameObject* root = GameObject::Create("Root");
  GameObject* a = Child(root, "A");
  GameObject* a1 = Child(a, "A1");

  SceneObjects::SetLayer(root, "Buttons3D");
  EXPECT_EQ(root->layer(), 12);
  EXPECT_EQ(a->layer(), 0);  // the object alone
  // SetLayers goes down through the children, where SetLayer above left them alone.
  SceneObjects::SetLayers(a, 4);
  EXPECT_EQ(a->layer(), 4);
  EXPECT_EQ(a1->layer(), 4);
  SceneObjects::SetLayers(root, "Default");
  for (GameObject* go : {root, a, a1}) EXPECT_EQ(go->layer(), 0) << go->name;

  {
    // A refused name or number logs one error per call and changes nothing: a stays on layer 0,
    // where the previous step put it. Layer 40 is refused just like the unknown name.
    LogCapture log;
    SceneObjects::SetLayer(a, "NoSuchLayer");
    SceneObjects::SetLayers(a, "NoSuchLayer");
    SceneObjects::SetLayers(a, 40);
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    EXPECT_TRUE(log.Contains("NoSuchLayer", LogLevel::Error));
    EXPECT_EQ(a->layer(), 0);
  }

  a1->setLayer(12);
  // One stored query serves the next three filters, and each of them walks the scene again.
  auto all = SceneObjects::GetDescendantsAndSelf(root);
  EXPECT_EQ(Names(SceneObjects::OnLayer(all, "Buttons3D")), (std::vector<std::string>{"A1"}));
  EXPECT_EQ(Names(SceneObjects::OnLayer(all, 0)), (std::vector<std::string>{"Root", "A"}));
  // An unknown layer name matches nothing; it does not fall back to layer 0, which would have
  // given Root and A.
  EXPECT_TRUE(Names(SceneObjects::OnLayer(all, "NoSuchLayer")).empty());
  // The filters accept an ordinary vector of pointers as well as a scene query.
  std::vector<GameObject*> list{root, a, a1};
  a->tag = "Player";
  EXPECT_EQ(Names(SceneObjects::WithTag(list, "Player")), (std::vector<std::string>{"A"}));
  // An empty name clears the entry, so later tests do not find "Buttons3D".
  LayerNames::SetName(12, "");
}
