// The inspector from the reflection registry: every registered component draws, and the
// rows carry what the annotations ask for. Drawn in a Dear ImGui context of its own,
// without a window.
#include <imgui.h>

#include "editor/EditorUi.h"
#include "editor/InspectorPanel.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "tests/editor/EditorFixture.h"

namespace editortest {
namespace {

// A headless ImGui frame around `draw`.
struct ImGuiFrame {
  // The default member initializer runs before the constructor body, so GetIO() there already has
  // a context. CreateContext() makes the new context current only when no other one is, so two of
  // these frames must not be alive at once.
  ImGuiContext* ctx = ImGui::CreateContext();
  ImGuiFrame() {
    ImGuiIO& io = ImGui::GetIO();
    // Without an ini file ImGui neither loads nor saves window layout, so no run depends on an
    // earlier one.
    io.IniFilename = nullptr;
    // No platform backend fills in the display size and frame time, so they are set by hand;
    // NewFrame() asserts that the time step is positive.
    io.DisplaySize = ImVec2(1280, 720);
    io.DeltaTime = 1.f / 60.f;
    unsigned char* px = nullptr;
    int w = 0, h = 0;
    // Asking for the pixels builds the font atlas, which NewFrame() needs when no renderer backend
    // takes care of it. The pixels themselves are not used.
    io.Fonts->GetTexDataAsRGBA32(&px, &w, &h);
  }
  ~ImGuiFrame() { ImGui::DestroyContext(ctx); }
  template <class F>
  void Draw(F&& draw) {
    // NewFrame() and Render() must stay paired, and `draw` has to close each window it begins, or
    // ImGui asserts at the end of the frame.
    ImGui::NewFrame();
    draw();
    ImGui::Render();
  }
};

TEST(InspectorRows, EveryRegisteredComponentDrawsItsRows) {
  engine::Runtime rt;
  ImGuiFrame frame;
  engine::LogCapture log;
  int types = 0;
  for (const engine::TypeInfo* t : engine::TypeRegistry::All()) {
    // Types without a factory are skipped, since the test needs an instance to read values from.
    if (!t->isComponent || !t->create) continue;
    SCOPED_TRACE(t->name);
    ++types;
    auto probe = t->create();
    const auto rows = editor::RowsOf(*t);
    // One row for each field and each property, inherited ones included if AllFields() and
    // AllProperties() list them: a missing or doubled row shows up here.
    EXPECT_EQ(rows.size(), t->AllFields().size() + t->AllProperties().size());
    frame.Draw([&] {
      ImGui::Begin("Inspector");
      for (const editor::InspectorRow& row : rows) {
        engine::Value v;
        // Only fields are read from the probe. A property row keeps the null Value, so its getter
        // is not run on a bare component and DrawRow has to accept null.
        if (!row.isProperty) v = t->FindField(row.name)->write(*probe);
        EXPECT_FALSE(editor::DrawRow(row, v, true).has_value()) << row.name << " reported an edit nobody made";
        EXPECT_FALSE(row.label.empty()) << row.name;
        // These two kinds need the enum's description for their choices, so a null pointer here
        // would leave the row with nothing to offer.
        if (row.kind == editor::RowKind::Enum || row.kind == editor::RowKind::Flags) {
          EXPECT_NE(row.enumInfo, nullptr) << row.name;
        }
      }
      ImGui::End();
    });
  }
  // An empty registry would pass the loop without a single check; this bound makes sure that it
  // did not.
  EXPECT_GT(types, 40);
  for (const auto& e : log.entries) EXPECT_NE(e.level, engine::LogLevel::Error) << e.message;
}

// One expected row: `type` and `member` find it, the other members are compared with what RowsOf()
// returns.
struct AnnotatedRow {
  const char* type;
  const char* member;
  std::string label;
  editor::RowKind kind;
  bool readOnly;
  std::string tooltip;
  float space;
  std::string onChange;
};

// Where no label is annotated the member name is expected, as for "m_timeLeft"; "initialTime"
// shows the other case with "Tempo inicial". An empty tooltip or onChange and a space of 0 mean
// that the annotation is absent.
const AnnotatedRow kAnnotated[] = {
    {"GameManager", "skipCountdown", "Pular contagem regressiva", editor::RowKind::Bool, false, "Só funciona no editor", 0, ""},
    {"GameManager", "m_timeLeft", "m_timeLeft", editor::RowKind::Float, true, "", 8, ""},
    {"GameManager", "m_State", "m_State", editor::RowKind::Enum, true, "", 0, ""},
    {"GameManager", "inPlayMode", "inPlayMode", editor::RowKind::Other, true, "", 0, ""},
    {"Door", "m_isOpen", "m_isOpen", editor::RowKind::Bool, false, "", 0, "SetState"},
    {"PlatformContentSwitch", "platforms", "platforms", editor::RowKind::Flags, false, "", 0, ""},
    {"Light", "type", "type", editor::RowKind::Enum, false, "", 0, ""},
    {"Light", "color", "color", editor::RowKind::Color, false, "", 0, ""},
    {"NewLevelConfig", "initialTime", "Tempo inicial", editor::RowKind::Float, false, "", 0, ""},
    {"Checkpoint", "door", "door", editor::RowKind::Reference, false, "", 0, ""},
    {"SceneMaster", "Checkpoints", "Checkpoints", editor::RowKind::List, false, "", 0, ""},
};

TEST(InspectorRows, AnnotationsReachTheRows) {
  for (const AnnotatedRow& want : kAnnotated) {
    SCOPED_TRACE(std::string(want.type) + "." + want.member);
    const engine::TypeInfo* t = engine::TypeRegistry::Find(want.type);
    ASSERT_NE(t, nullptr);
    const auto rows = editor::RowsOf(*t);
    auto it = std::find_if(rows.begin(), rows.end(), [&](const editor::InspectorRow& r) { return r.name == want.member; });
    // Must stop the test here, because the checks below dereference the iterator.
    ASSERT_NE(it, rows.end());
    EXPECT_EQ(it->label, want.label);
    EXPECT_EQ(it->kind, want.kind);
    EXPECT_EQ(it->readOnly, want.readOnly);
    EXPECT_EQ(it->annotations->tooltip, want.tooltip);
    EXPECT_EQ(it->annotations->space, want.space);
    EXPECT_EQ(it->annotations->onChange, want.onChange);
  }
}

// The whole editor drawn over each shipped scene with every object selected in turn.
struct EditorPanels : EditorFixture, ::testing::WithParamInterface<std::string> {};

// Collects the path of every object, draws the editor once for each in edit mode and again for a
// sample during play, then compares the document text. The log capture starts after the scene is
// open, so messages from loading it are not counted.
TEST_P(EditorPanels, DrawForEveryObjectOfTheScene) {
  Open(GetParam());
  ImGuiFrame frame;
  editor::EditorUi ui(*session);
  engine::LogCapture log;
  std::vector<editor::NodePath> all;
  // A lambda cannot call itself by name through `auto`, hence std::function. A path is a list of
  // child indices and {} is the scene root, so the walk yields parents before children: {0},
  // {0,0}, {0,1}, {1}.
  std::function<void(const editor::NodePath&)> walk = [&](const editor::NodePath& p) {
    for (int i = 0; i < session->document().ChildCount(p); ++i) {
      editor::NodePath c = p;
      c.push_back(i);
      all.push_back(c);
      walk(c);
    }
  };
  walk({});
  ASSERT_GT(all.size(), 3u);  // the smallest shipped scene (a splash) has a handful
  const std::string text = session->document().Text();
  for (const auto& p : all) {
    session->selection = p;
    frame.Draw([&] { ui.Draw(); });
  }
  session->Play();
  Frames(10);
  // Every seventh object is enough here: 15 paths would give indices 0, 7 and 14.
  for (size_t i = 0; i < all.size(); i += 7) {  // live values while playing
    session->selection = all[i];
    frame.Draw([&] { ui.Draw(); });
  }
  session->Stop();
  EXPECT_EQ(session->document().Text(), text) << "drawing the panels edited the scene";
  for (const auto& e : log.entries) EXPECT_NE(e.level, engine::LogLevel::Error) << e.message << " " << e.context;
}

INSTANTIATE_TEST_SUITE_P(Shipped, EditorPanels, ::testing::ValuesIn(ShippedScenes()));

}  // namespace
}  // namespace editortest
