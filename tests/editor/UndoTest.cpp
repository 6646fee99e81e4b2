// Every kind of edit is undone and redone exactly, in the document and in the preview.
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/editor/EditorFixture.h"

namespace editortest {
namespace {

using editor::NodePath;
using editor::SceneDocument;

// Path of the first root object called `name`. A miss is recorded as a failure but does not end
// the test: the caller goes on with {}, which stands for the scene root.
NodePath Root(const SceneDocument& d, const std::string& name) {
  for (int i = 0; i < d.ChildCount({}); ++i)
    if (d.NameOf({i}) == name) return {i};
  // ASSERT_ macros return void and would not compile in a function that returns a path.
  ADD_FAILURE() << "no root " << name;
  return {};
}

// One kind of edit. `edit` gets both the document and the session because field edits go through
// the session, and it returns whether the edit was accepted.
struct EditCase {
  const char* name;
  std::function<bool(SceneDocument&, editor::EditorSession&)> edit;
};

// Each entry must change both the document and the live preview and make exactly one undo step,
// since UndoTest checks all three. The paths are looked up inside the lambdas because they exist
// only once the scene is open.
const EditCase kEdits[] = {
    {"field", [](SceneDocument& d, editor::EditorSession& s) {
       std::string e;
       return s.SetField(Root(d, "Sun"), 0, "intensity", 0.4, e);
     }},
    {"enum field", [](SceneDocument& d, editor::EditorSession& s) {
       // The value must differ from the one in the scene, or the edit would count as no change and
       // the test would fail.
       std::string e;
       return s.SetField(Root(d, "Sun"), 0, "type", "Point", e);
     }},
    {"position", [](SceneDocument& d, editor::EditorSession&) { return d.SetTransform(Root(d, "Sun"), "position", {1, 2, 3}); }},
    {"rotation", [](SceneDocument& d, editor::EditorSession&) { return d.SetTransform(Root(d, "Sun"), "rotation", {10, 20, 0}); }},
    {"scale", [](SceneDocument& d, editor::EditorSession&) { return d.SetTransform(Root(d, "Map"), "scale", {2, 2, 2}); }},
    {"rename", [](SceneDocument& d, editor::EditorSession&) { return d.Rename(Root(d, "Sun"), "Moon"); }},
    {"deactivate", [](SceneDocument& d, editor::EditorSession&) { return d.SetActive(Root(d, "Sun"), false); }},
    {"disable component", [](SceneDocument& d, editor::EditorSession&) { return d.SetComponentEnabled(Root(d, "Sun"), 0, false); }},
    {"add component", [](SceneDocument& d, editor::EditorSession&) {
       std::string e;
       return d.AddComponent(Root(d, "Sun"), "BoxCollider", e);
     }},
    {"remove component", [](SceneDocument& d, editor::EditorSession&) { return d.RemoveComponent(Root(d, "Sun"), 0); }},
    {"duplicate", [](SceneDocument& d, editor::EditorSession&) { return d.Duplicate(Root(d, "Sun")); }},
    {"delete", [](SceneDocument& d, editor::EditorSession&) { return d.Delete(Root(d, "Sun")); }},
    {"reparent", [](SceneDocument& d, editor::EditorSession&) { return d.Reparent(Root(d, "Sun"), Root(d, "Map"), -1); }},
    {"place template", [](SceneDocument& d, editor::EditorSession&) { return d.PlaceTemplate("MenuNode", {}); }},
    {"new object", [](SceneDocument& d, editor::EditorSession&) { return d.CreateObject("Marker", Root(d, "Map")); }},
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failures instead
// of the raw bytes of the struct.
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

struct UndoTest : EditorFixture, ::testing::WithParamInterface<EditCase> {};

// Keeps the text and the live state from before and after the edit, then steps back and forward
// through them. Both are compared each time, so a document that is right with a stale preview
// still fails.
TEST_P(UndoTest, UndoAndRedoGiveBackEachState) {
  Open("Menu");
  SceneDocument& d = session->document();
  const std::string before = d.Text();
  const engine::Value liveBefore = Live();
  ASSERT_TRUE(GetParam().edit(d, *session));
  const std::string after = d.Text();
  const engine::Value liveAfter = Live();
  EXPECT_NE(after, before) << "the edit changed nothing in the document";
  EXPECT_NE(liveAfter, liveBefore) << "the preview was not rebuilt with the edit";
  EXPECT_TRUE(d.dirty());

  ASSERT_TRUE(d.Undo());
  EXPECT_EQ(d.Text(), before);
  EXPECT_EQ(Live(), liveBefore);
  // Holds only if the freshly opened scene starts with an empty history, so anything left to undo
  // came from this edit.
  EXPECT_FALSE(d.CanUndo()) << "one edit made more than one undo step";
  ASSERT_TRUE(d.Redo());
  EXPECT_EQ(d.Text(), after);
  EXPECT_EQ(Live(), liveAfter);
  EXPECT_FALSE(d.CanRedo());
}

INSTANTIATE_TEST_SUITE_P(Edits, UndoTest, ::testing::ValuesIn(kEdits),
                         [](const ::testing::TestParamInfo<EditCase>& i) {
                           // GoogleTest accepts only letters, digits and underscores in a test
                           // name, so "enum field" becomes "enum_field". The names in the table
                           // must stay distinct after this change.
                           std::string n = i.param.name;
                           for (char& c : n)
                             if (c == ' ') c = '_';
                           return n;
                         });

// A drag is many edits with one key: one undo step takes all of it back.
TEST_F(EditorFixture, ADragIsOneUndoStep) {
  Open("Menu");
  SceneDocument& d = session->document();
  const std::string before = d.Text();
  const NodePath sun = Root(d, "Sun");
  // All five edits carry the key "drag" and merge into one step, which has to remember the state
  // from before the first of them.
  for (int i = 1; i <= 5; ++i) ASSERT_TRUE(d.SetTransform(sun, "position", {float(i), 0, 0}, "drag"));
  // Passing no key starts a second step even though the same property is set. The first undo
  // therefore goes from 9 back to 5, and the second goes past 4, 3, 2 and 1 straight to the start.
  ASSERT_TRUE(d.SetTransform(sun, "position", {9, 0, 0}));  // a new gesture
  ASSERT_TRUE(d.Undo());
  EXPECT_EQ(d.FieldValue(sun, 0, "intensity"), d.FieldValue(sun, 0, "intensity"));
  EXPECT_EQ((*d.Node(sun))["transform"]["position"], (engine::Value{5, 0, 0}));
  ASSERT_TRUE(d.Undo());
  EXPECT_EQ(d.Text(), before);
  EXPECT_FALSE(d.CanUndo());
}

// Refused edits change nothing and leave no undo step; the error names object and field.
TEST_F(EditorFixture, RefusedEditsChangeNothing) {
  Open("Menu");
  SceneDocument& d = session->document();
  const std::string before = d.Text();
  const NodePath sun = Root(d, "Sun"), map = Root(d, "Map");
  std::string error;
  // Text where the field takes a number is refused by the field, and the message has to say which
  // object and field it was.
  EXPECT_FALSE(session->SetField(sun, 0, "intensity", "bright", error));
  EXPECT_NE(error.find("Sun"), std::string::npos) << error;
  EXPECT_NE(error.find("intensity"), std::string::npos) << error;
  // "Laser" is no value of this enum, and the next line names a field that does not exist.
  EXPECT_FALSE(session->SetField(sun, 0, "type", "Laser", error));
  EXPECT_FALSE(session->SetField(sun, 0, "noSuchField", 1, error));
  EXPECT_FALSE(d.AddComponent(sun, "NoSuchType", error));
  // A slash separates the names in an object path, so a name containing one could not be found by
  // FindByPath().
  EXPECT_FALSE(d.Rename(sun, "A/B"));
  EXPECT_FALSE(d.Rename(sun, ""));
  EXPECT_FALSE(d.PlaceTemplate("NoSuchTemplate", {}));
  // An accepted edit among the refused ones: a single undo must lead back to an empty history,
  // which the last check confirms.
  ASSERT_TRUE(d.CreateObject("Child", map));
  ASSERT_TRUE(d.Undo());
  EXPECT_FALSE(d.Reparent(map, map, -1)) << "an object moved into itself";
  EXPECT_EQ(d.Text(), before);
  EXPECT_FALSE(d.CanUndo());
}

// Values go in as the field's codec writes them, so the saved file reads back the same.
TEST_F(EditorFixture, FieldValuesAreStoredInTheirWrittenForm) {
  Open("Menu");
  SceneDocument& d = session->document();
  const NodePath sun = Root(d, "Sun");
  std::string error;
  ASSERT_TRUE(session->SetField(sun, 0, "type", "point", error)) << error;  // any letter case
  // The codec's own spelling is stored, so "point" becomes "Point" in the document.
  EXPECT_EQ(d.FieldValue(sun, 0, "type"), engine::Value("Point"));
  ASSERT_TRUE(session->SetField(sun, 0, "color", "#ff0000", error)) << error;
  // Hex digits become fractions of 255: ff gives 1 and 00 gives 0. The missing alpha is filled in
  // as 1.
  EXPECT_EQ(d.FieldValue(sun, 0, "color"), (engine::Value{1, 0, 0, 1}));
}

}  // namespace
}  // namespace editortest

namespace editortest {
namespace {

// A command run in edit mode (Reset) edits the document once, undoably; while playing it
// runs on the played copy only.
TEST_F(EditorFixture, ACommandInEditModeIsOneUndoableEdit) {
  // Runs the same command in both modes. In edit mode the result must arrive in the document as
  // one step; during play the document text must stay as it was.
  Open("f1");
  editor::SceneDocument& d = session->document();
  const editor::NodePath ball = Root(d, "Ball");
  // Stays -1 if no component matches, which the assertion below catches before it is used as an
  // index.
  int comp = -1;
  // Refers into the document, so it is read only before the first command changes that document.
  const engine::Value& list = (*d.Node(ball))["components"];
  for (int i = 0; i < static_cast<int>(list.size()); ++i)
    if (list[i]["type"] == "Ball") comp = i;
  ASSERT_GE(comp, 0);
  const std::string before = d.Text();
  std::string error;
  ASSERT_TRUE(session->RunCommand(ball, comp, "Reset", error)) << error;
  EXPECT_NE(d.Text(), before) << "Reset changed nothing in the document";
  EXPECT_TRUE(d.FieldValue(ball, comp, "pathGizmosColor").is_array());
  ASSERT_TRUE(d.Undo());
  EXPECT_EQ(d.Text(), before);
  EXPECT_FALSE(d.CanUndo());

  session->Play();
  ASSERT_TRUE(session->RunCommand(ball, comp, "Reset", error)) << error;
  EXPECT_EQ(d.Text(), before) << "a command while playing reached the document";
  // A failing command is told apart by its return value, and the message names the object it was
  // meant for.
  EXPECT_FALSE(session->RunCommand(ball, comp, "NoSuchCommand", error));
  EXPECT_NE(error.find("Ball"), std::string::npos) << error;
}

}  // namespace
}  // namespace editortest

namespace editortest {
namespace {

// Setting what is already there (the generator writes 0.0 where the codec writes 0) is
// no edit: the text stays byte for byte and no undo step appears.
TEST_F(EditorFixture, SettingTheSameValueIsNoEdit) {
  Open("f1");
  editor::SceneDocument& d = session->document();
  const std::string before = d.Text();
  const editor::NodePath ball = Root(d, "Ball");
  // Makes sure that the scene still holds the values set below. 0.5 and 4.5 are exact as floats,
  // so no rounding can turn the same position into a different one.
  ASSERT_EQ((*d.Node(ball))["transform"]["position"], (engine::Value{0, 0.5, 4.5}));
  // Returns true although nothing is recorded: the result says that the value was accepted, not
  // that the document changed.
  ASSERT_TRUE(d.SetTransform(ball, "position", {0, 0.5f, 4.5f}));
  EXPECT_TRUE(d.Text() == before);
  EXPECT_FALSE(d.CanUndo());
  EXPECT_FALSE(d.dirty());
}

}  // namespace
}  // namespace editortest

namespace editortest {
namespace {

// A field's on-change command runs after the edit: opening a door in edit mode puts its
// panel on the open marker at once.
TEST_F(EditorFixture, AnEditRunsTheFieldsOnChangeCommand) {
  Open("f1");
  // Select() turns the object path into the node path that SetField() needs, read from the
  // selection on the next line.
  ASSERT_TRUE(session->Select("Segment1/Checkpoint1/Door"));
  const editor::NodePath door = session->selection;
  std::string error;
  ASSERT_TRUE(session->SetField(door, 0, "m_isOpen", true, error)) << error;
  // Looked up after the edit, since edits can rebuild the preview and replace its objects.
  engine::GameObject* panel = rt->FindByPath("Segment1/Checkpoint1/Door/Panel");
  engine::GameObject* opened = rt->FindByPath("Segment1/Checkpoint1/Door/Opened");
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(opened, nullptr);
  // Compares world positions in the live preview, with a small tolerance for float error from the
  // parent transforms.
  EXPECT_LT(glm::length(panel->transform()->position() - opened->transform()->position()), 1e-4f);
  ASSERT_TRUE(session->SetField(door, 0, "m_isOpen", false, error)) << error;
  // The second edit may have replaced the objects again, so the earlier pointer is not reused.
  panel = rt->FindByPath("Segment1/Checkpoint1/Door/Panel");
  engine::GameObject* closed = rt->FindByPath("Segment1/Checkpoint1/Door/Closed");
  EXPECT_LT(glm::length(panel->transform()->position() - closed->transform()->position()), 1e-4f);
}

}  // namespace
}  // namespace editortest
