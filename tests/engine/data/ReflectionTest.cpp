// Fields, properties, commands and enumerations through the registry, and the value
// codecs a file goes through.
#include <gtest/gtest.h>

#include "TestTypes.h"
#include "engine/core/Runtime.h"
#include "engine/data/TypeInfo.h"

using namespace engine;
using datatest::ControlMode;
using datatest::FastMover;
using datatest::Mover;

namespace {

// Goes through the object's registered type, the way a loader sets a member by name. A failed
// ASSERT here returns from this helper alone, so the calling test carries on. A value of the wrong
// kind makes read throw FieldError.
void SetField(Object& o, const std::string& name, const Value& v) {
  const TypeInfo* t = TypeRegistry::OfObject(o);
  ASSERT_NE(t, nullptr);
  const FieldInfo* f = t->FindField(name);
  ASSERT_NE(f, nullptr) << name;
  f->read(o, v, nullptr);
}

// Joins the place inside the value and the message. The place is empty when the value as a whole
// is wrong, giving ": expected ...", and is an index such as "[1]" when one list item is. An
// accepted value gives an empty string. The name must be that of a registered field.
std::string FieldErrorOf(Object& o, const std::string& name, const Value& v) {
  try {
    const FieldInfo* f = TypeRegistry::OfObject(o)->FindField(name);
    f->read(o, v, nullptr);
  } catch (const FieldError& e) {
    return e.where + ": " + e.what();
  }
  return "";
}

TEST(Reflection, DerivedTypesSeeBaseFieldsPropertiesAndCommandsEvenWhenRegisteredFirst) {
  // TestTypes.cpp registers FastMover ahead of Mover and names the base by a string, so the link
  // to the base has to be resolved after both registrations have run.
  const TypeInfo* fast = TypeRegistry::Find("FastMover");
  ASSERT_NE(fast, nullptr);
  ASSERT_NE(fast->base, nullptr);
  EXPECT_EQ(fast->base->name, "Mover");
  EXPECT_TRUE(fast->IsA("Component"));
  EXPECT_NE(fast->FindField("speed"), nullptr);
  EXPECT_NE(fast->FindField("boost"), nullptr);
  EXPECT_NE(fast->FindProperty("doubled"), nullptr);
  EXPECT_NE(fast->FindCommand("Ping"), nullptr);
  EXPECT_NE(fast->FindCommand("SetEnabled"), nullptr);  // from Component
  auto all = fast->AllFields();
  ASSERT_FALSE(all.empty());
  EXPECT_EQ(all.front()->name, "speed");  // base fields first, in declaration order
  EXPECT_EQ(all.back()->name, "boost");
}

TEST(Reflection, AnnotationsAreThereForAnEditor) {
  const FieldInfo* speed = TypeRegistry::Find("Mover")->FindField("speed");
  EXPECT_EQ(speed->annotations.label, "Velocidade");
  EXPECT_EQ(speed->annotations.tooltip, "How fast");
  EXPECT_EQ(speed->annotations.header, "Motion");
  EXPECT_EQ(speed->annotations.space, 8);
  EXPECT_TRUE(TypeRegistry::Find("Mover")->FindField("label")->annotations.readOnly);
  EXPECT_EQ(TypeRegistry::Find("Mover")->FindField("mode")->annotations.onChange, "Ping");
  // Nothing marks doubled as read-only where it is registered; that follows from its having no
  // setter. speedProp has one and stays writable.
  EXPECT_TRUE(TypeRegistry::Find("Mover")->FindProperty("doubled")->annotations.readOnly);
  EXPECT_FALSE(TypeRegistry::Find("Mover")->FindProperty("speedProp")->annotations.readOnly);
}

TEST(Reflection, EnumsParseNamesIgnoringCaseAndWriteNames) {
  ControlMode m{};
  EXPECT_TRUE(ParseEnum("KEYBOARD", m));
  EXPECT_EQ(m, ControlMode::Keyboard);
  EXPECT_TRUE(ParseEnum("tilt", m));
  EXPECT_EQ(m, ControlMode::Tilt);
  EXPECT_FALSE(ParseEnum("Joystick", m));
  EXPECT_EQ(EnumName(ControlMode::Analogic), "Analogic");
  // A number without a registered name is written as its digits, so the value is not lost.
  EXPECT_EQ(EnumName(static_cast<ControlMode>(9)), "9");
  EXPECT_EQ(FieldCodec<ControlMode>::Write(ControlMode::Tilt), Value("Tilt"));
}

// Values arrive as JSON and each field's codec converts them to the member's type. Several fields
// take more than one form: an enumeration takes a name or a number, even mixed in one list, and a
// colour takes text or an array.
TEST(Reflection, GoodValuesLandInTheMembers) {
  Runtime rt;
  Mover m;
  SetField(m, "speed", 2.5);
  SetField(m, "count", 3.0);  // a whole number written with a point is still whole
  SetField(m, "big", 1e300);
  SetField(m, "flag", true);
  SetField(m, "offset", Value::array({1, 2}));
  SetField(m, "target", Value::array({1, 2, 3}));
  SetField(m, "tint", "#336699");
  SetField(m, "mode", 2);
  SetField(m, "modes", Value::array({"tilt", 0}));
  SetField(m, "spin", Value::array({0, 90, 0}));
  EXPECT_FLOAT_EQ(m.speed, 2.5f);
  EXPECT_EQ(m.count, 3);
  EXPECT_DOUBLE_EQ(m.big, 1e300);
  EXPECT_TRUE(m.flag);
  EXPECT_EQ(m.offset, Vec2(1, 2));
  EXPECT_EQ(m.target, Vec3(1, 2, 3));
  // Each pair of hex digits is one channel over 255: 0x33 is 51, which gives 0.2, and 0x99 is 153,
  // which gives 0.6. With no alpha digits, alpha becomes 1.
  EXPECT_NEAR(m.tint.r, 0x33 / 255.f, 1e-6);
  EXPECT_NEAR(m.tint.b, 0x99 / 255.f, 1e-6);
  EXPECT_FLOAT_EQ(m.tint.a, 1.f);
  EXPECT_EQ(m.mode, ControlMode::Keyboard);
  EXPECT_EQ(m.modes, (std::vector<ControlMode>{ControlMode::Tilt, ControlMode::Analogic}));
  // The file form of a rotation is three angles in degrees while the member is a quaternion, so 90
  // goes through two conversions and is compared with a tolerance.
  const Value spin = FieldCodec<Quat>::Write(m.spin);
  EXPECT_NEAR(spin[1].get<float>(), 90.f, 1e-3);
  SetField(m, "tint", Value::array({0.5, 0.25, 1}));
  EXPECT_EQ(m.tint, Color(0.5f, 0.25f, 1.f, 1.f));
}

TEST(Reflection, WrongValuesAreRefusedWithWhatWasExpected) {
  Runtime rt;
  // The limits are those of the member's type: 1e300 fits the double field in the test above but
  // not the float speed, and 3e10 is whole but beyond the int maximum of 2147483647. The expected
  // texts begin with the place, as FieldErrorOf builds them.
  struct Case {
    const char* field;
    Value value;
    const char* error;
  } cases[] = {
      {"speed", "fast", ": expected a number, got \"fast\""},
      {"speed", 1e300, ": number 1e+300 is out of range"},
      {"count", 1.5, ": expected a whole number, got 1.5"},
      {"count", 3e10, ": number 30000000000.0 is out of range"},
      {"flag", 1, ": expected true or false, got 1"},
      {"label", 5, ": expected text, got 5"},
      {"target", Value::array({1, 2}), ": expected [x, y, z], got [1,2]"},
      {"target", Value::array({1, "a", 3}), ": expected [x, y, z], got [1,\"a\",3]"},
      {"tint", "#12345", ": expected a colour [r, g, b(, a)] or \"#rrggbb(aa)\", got \"#12345\""},
      {"mode", "Joystick", ": unknown ControlMode name \"Joystick\" (one of: Analogic, Tilt, Keyboard)"},
      {"mode", true, ": expected a ControlMode name (one of: Analogic, Tilt, Keyboard), got true"},
      {"modes", Value::array({"Tilt", "Nope"}), "[1]: unknown ControlMode name \"Nope\" (one of: Analogic, Tilt, Keyboard)"},
      {"path", Value::array({Value::array({0, 0, 0}), 7}), "[1]: expected [x, y, z], got 7"},
      {"modes", "Tilt", ": expected a list, got \"Tilt\""},
  };
  for (const Case& c : cases) {
    // A new Mover for each case keeps one refused value from affecting the next.
    Mover m;
    EXPECT_EQ(FieldErrorOf(m, c.field, c.value), c.error) << c.field << " = " << c.value.dump();
  }
}

TEST(Reflection, PropertiesGetAndSetByName) {
  Runtime rt;
  Mover m;
  const TypeInfo* t = TypeRegistry::Find("Mover");
  // speed starts at 7, so doubled gives 14.
  EXPECT_EQ(t->FindProperty("doubled")->get(m), Value(14.0f));
  EXPECT_FALSE(t->FindProperty("doubled")->set);
  std::vector<std::string> published;
  m.SubscribeAll([&](const std::string& member, const Value& v) { published.push_back(member + "=" + v.dump()); });
  int speedOnly = 0;
  m.Subscribe("speed", [&](const Value&) { ++speedOnly; });
  m.Subscribe("other", [&](const Value&) { ADD_FAILURE() << "subscribed to another member"; });
  // The setter publishes under "speed", the field it changes, and not under "speedProp". The whole
  // number 3 is converted to float before the call, which is why it is published as 3.0.
  t->FindProperty("speedProp")->set(m, 3);
  EXPECT_FLOAT_EQ(m.speed, 3.f);
  EXPECT_EQ(published, std::vector<std::string>{"speed=3.0"});
  EXPECT_EQ(speedOnly, 1);
  EXPECT_THROW(t->FindProperty("speedProp")->set(m, "x"), FieldError);
}

TEST(Reflection, CommandsConvertTheirArgument) {
  Runtime rt;
  FastMover m;
  const TypeInfo* t = TypeRegistry::Find("FastMover");
  t->FindCommand("Add")->invoke(m, 4);
  t->FindCommand("Add")->invoke(m, Value());  // no argument: the type's default
  t->FindCommand("SetLabel")->invoke(m, "hi");
  t->FindCommand("Boost")->invoke(m, Value());
  // The first call adds 4 and the one without an argument adds int's default, 0.
  EXPECT_EQ(m.total, 4);
  EXPECT_EQ(m.label, "hi");
  // Boost multiplies the starting speed 7 by boost, 2.
  EXPECT_FLOAT_EQ(m.speed, 14.f);
  EXPECT_THROW(t->FindCommand("Add")->invoke(m, "four"), FieldError);
  // checkArgument tests whether a value would convert without running the command, so a bad
  // argument can be found before the call.
  EXPECT_THROW(t->FindCommand("Add")->checkArgument(true), FieldError);
  EXPECT_NO_THROW(t->FindCommand("Add")->checkArgument(2));
}

}  // namespace
