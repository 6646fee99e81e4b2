/*
 * Checks that editor annotations survive the trip from attribute objects through registration into
 * the type registry. A small component registers its members with attributes during static
 * initialization, and the tests look it up by type and compare the stored labels, tooltip,
 * callback, spacing and flags with what was passed in. The attribute constructors are also checked
 * on their own, without the registry. The last test looks up the game's components by name and
 * checks which members are marked read-only, so those types must be registered before it runs.
 */
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/data/TypeInfo.h"
#include "game/util/Annotate.h"

using namespace engine;
using namespace game;

namespace {
enum class Platforms { Editor = 1, PC = 2 };

class Annotated : public Component {
  TILTRUN_COMPONENT(Annotated)
 public:
  float dragRange = 1;
  float shadowRange = 2;
  bool m_isOpen = false;
  bool m_Ready = false;
  Platforms platforms = Platforms::PC;
  // Registered without an attribute, so it shows what the registry holds for an unannotated
  // member.
  float plain = 0;
  bool canControl() const { return m_canControl; }
  void setCanControl(bool v) { m_canControl = v; }
  bool showGizmos() const { return m_gizmos; }
  void setShowGizmos(bool v) { m_gizmos = v; }
  bool tilt() const { return true; }
  // The body is empty because only the name matters: m_isOpen stores its callback as the string
  // "SetState", and no test here calls it.
  void SetState(bool) {}

 private:
  bool m_canControl = true;
  bool m_gizmos = false;
};

// Initialising this variable registers the type before the tests run. Annotate merges a
// FieldAnnotations with an attribute, so m_Ready ends up with both a space of 8 and the read-only
// mark. tilt passes nullptr because it has no setter.
auto reg = Register<Annotated>("Annotated", "Component")
               .Field("dragRange", &Annotated::dragRange, NameAttribute("Range"))
               .Field("shadowRange", &Annotated::shadowRange,
                      Annotate(FieldAnnotations{.tooltip = "O quão longe"}, NameAttribute("Range")))
               .Field("m_isOpen", &Annotated::m_isOpen, OnValueChangeAttribute("SetState", true))
               .Field("m_Ready", &Annotated::m_Ready, Annotate(FieldAnnotations{.space = 8}, ReadOnlyAttribute()))
               .Field("platforms", &Annotated::platforms, EnumFlagsAttribute())
               .Field("plain", &Annotated::plain)
               .Property("canControl", &Annotated::canControl, &Annotated::setCanControl, ExposeAttribute())
               .Property("showGizmos", &Annotated::showGizmos, &Annotated::setShowGizmos, ExposeAttribute(true))
               .Property("tilt", &Annotated::tilt, nullptr, ExposeAttribute(true, true))
               .Command("SetState", &Annotated::SetState);
}  // namespace

TEST(Annotations, ConstructorsCarryTheirData) {
  // The first argument means editable and is stored inverted: none or false gives read-only, true
  // does not. The second becomes onlyInPlayMode.
  EXPECT_TRUE(ExposeAttribute().readOnly);
  EXPECT_FALSE(ExposeAttribute().onlyInPlayMode);
  EXPECT_FALSE(ExposeAttribute(true).readOnly);
  EXPECT_TRUE(ExposeAttribute(false).readOnly);
  const ExposeAttribute both(true, true);
  EXPECT_FALSE(both.readOnly);
  EXPECT_TRUE(both.onlyInPlayMode);
  EXPECT_EQ(NameAttribute("Primeira fase").name, "Primeira fase");
  const OnValueChangeAttribute change("SetState", true);
  EXPECT_EQ(change.methodName, "SetState");
  EXPECT_TRUE(change.selfParamter);
}

TEST(Annotations, TheRegistryKeepsThemWithFieldsAndProperties) {
  const TypeInfo* t = TypeRegistry::Of<Annotated>();
  ASSERT_NE(t, nullptr);
  // Returns a copy and dereferences the lookup directly, so the name must be one registered above.
  const auto field = [&](const char* n) { return t->FindField(n)->annotations; };
  EXPECT_EQ(field("dragRange").label, "Range");
  EXPECT_EQ(field("shadowRange").label, "Range");
  EXPECT_EQ(field("shadowRange").tooltip, "O quão longe");
  EXPECT_EQ(field("m_isOpen").onChange, "SetState");
  EXPECT_TRUE(field("m_isOpen").onChangePassesValue);
  EXPECT_TRUE(field("m_Ready").readOnly);
  EXPECT_EQ(field("m_Ready").space, 8);
  EXPECT_TRUE(field("platforms").flags);
  EXPECT_FALSE(field("plain").readOnly);
  EXPECT_TRUE(field("plain").label.empty());

  const auto prop = [&](const char* n) { return t->FindProperty(n)->annotations; };
  EXPECT_TRUE(prop("canControl").readOnly);  // shown, not editable
  EXPECT_EQ(prop("canControl").extra.at("exposed"), "true");
  EXPECT_FALSE(prop("showGizmos").readOnly);
  EXPECT_TRUE(prop("tilt").onlyInPlayMode);
}

// The game's live state is shown read-only through the engine's annotation, the one
// spelling; settings and editable properties stay editable.
TEST(Annotations, GameComponentsMarkLiveStateReadOnly) {
  // The property flag picks the lookup. Two rows, extraTime and showGizmos, expect false, so
  // marking everything read-only would fail as well.
  struct Case {
    const char* type;
    const char* member;
    bool property;
    bool readOnly;
  } cases[] = {
      {"BonusTime", "lastPathDistance", false, true}, {"perdeponto", "m_Ready", false, true},
      {"ChangeParent", "player1", false, true},       {"Antigravidade", "_alvos", false, true},
      {"Enemy", "speed", false, true},                {"sobedesce", "posicaoY", false, true},
      {"MainMenu", "totalTimeLeft", false, true},     {"BallController", "ball", false, true},
      {"BonusTime", "extraTime", false, false},       {"Checkpoint", "showGizmos", true, false},
      {"TiltController", "horizontalTilt", true, true},
  };
  for (const Case& c : cases) {
    const TypeInfo* t = TypeRegistry::Find(c.type);
    ASSERT_NE(t, nullptr) << c.type;
    const FieldAnnotations* a = nullptr;
    if (c.property) {
      if (const PropertyInfo* p = t->FindProperty(c.member)) a = &p->annotations;
    } else if (const FieldInfo* f = t->FindField(c.member)) {
      a = &f->annotations;
    }
    // A missing member ends the test here, since the next check reads through the pointer; later
    // rows are then not tried.
    ASSERT_NE(a, nullptr) << c.type << "." << c.member;
    EXPECT_EQ(a->readOnly, c.readOnly) << c.type << "." << c.member;
  }
  // The checkpoints' shared gizmo switch is shown in the inspector although it is no field.
  EXPECT_EQ(TypeRegistry::Find("Checkpoint")->FindProperty("showGizmos")->annotations.extra.at("exposed"), "true");
}
