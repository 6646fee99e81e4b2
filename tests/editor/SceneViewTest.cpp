// The scene view on the shipped level, driven by injected pointer input: a click selects
// through the physics picking, a handle drag moves the selection in snapped steps.
#include "editor/EditorHost.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputState.h"
#include "engine/render/Camera.h"
#include "tests/editor/EditorFixture.h"

namespace editortest {
namespace {

struct SceneView : EditorFixture {
  std::unique_ptr<editor::EditorHost> host;
  void SetUp() override {
    EditorFixture::SetUp();
    session.reset();  // the host has its own session
    host = std::make_unique<editor::EditorHost>(*rt);
    // A copy: a dirty document leaves its unsaved edits beside the file when the host goes.
    const std::string copy = dir + "/f1.json";
    std::filesystem::copy_file(Assets() + "/scenes/f1.json", copy);
    std::string error;
    ASSERT_TRUE(host->session().OpenFile(copy, error)) << error;
    host->Frame(0.02);
  }
  void TearDown() override {
    host.reset();
    EditorFixture::TearDown();
  }
  engine::Vec2 OnScreen(const engine::Vec3& world) {
    const engine::Vec3 s = engine::Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  void Press(engine::Vec2 at) {
    engine::InputState::Get().InjectMouseMove(at);
    engine::InputState::Get().InjectMouseButton(0, true);
    host->Frame(0.02);  // the input settles in this frame's poll
    host->Frame(0.02);  // and the scene view reads it on the next
  }
  void MoveTo(engine::Vec2 at) {
    engine::InputState::Get().InjectMouseMove(at);
    host->Frame(0.02);
    host->Frame(0.02);
  }
  void Release() {
    engine::InputState::Get().InjectMouseButton(0, false);
    host->Frame(0.02);
    host->Frame(0.02);
  }
};

TEST_F(SceneView, AClickSelectsTheObjectUnderThePointer) {
  editor::EditorSession& s = host->session();
  engine::GameObject* ball = rt->FindByPath("Ball");
  ASSERT_NE(ball, nullptr);
  ASSERT_NE(engine::Camera::main(), nullptr);
  s.selection.clear();
  Press(OnScreen(ball->transform()->position()));
  Release();
  EXPECT_EQ(s.document().ObjectPath(s.selection), "Ball");
}

// The right button orbits the scene camera; the wheel brings it closer. Neither is an
// edit of the scene.
TEST_F(SceneView, TheCameraOrbitsAndZoomsWithoutEditingTheScene) {
  const std::string text = host->session().document().Text();
  engine::Transform* cam = engine::Camera::main()->transform();
  const float yaw = cam->eulerAngles().y;
  auto& in = engine::InputState::Get();
  in.InjectMouseMove({600, 300});
  in.InjectMouseButton(1, true);
  host->Frame(0.02);
  host->Frame(0.02);
  in.InjectMouseMove({700, 300});
  host->Frame(0.02);
  host->Frame(0.02);
  in.InjectMouseButton(1, false);
  host->Frame(0.02);
  cam = engine::Camera::main()->transform();
  EXPECT_NEAR(std::fmod(cam->eulerAngles().y - yaw + 360.f, 360.f), 30.f, 0.5f) << "100 pixels turn the view 30 degrees";
  const engine::Vec3 turned = cam->position();
  in.InjectScroll({0, 3});
  host->Frame(0.02);
  host->Frame(0.02);
  cam = engine::Camera::main()->transform();
  EXPECT_NE(cam->position(), turned) << "the wheel did not zoom";
  EXPECT_TRUE(host->session().document().Text() == text);
}

TEST_F(SceneView, DraggingTheMoveHandleMovesInSnappedStepsAndUndoesAtOnce) {
  editor::EditorSession& s = host->session();
  ASSERT_TRUE(host->Select("Ball"));
  host->Frame(0.02);
  const std::string before = s.document().Text();
  const engine::Value from = (*s.document().Node(s.selection))["transform"]["position"];
  engine::GameObject* ball = rt->FindByPath("Ball");
  const engine::Vec3 o = ball->transform()->position();
  const float len = std::max(0.6f, glm::length(engine::Camera::main()->transform()->position() - o) * 0.12f);
  const engine::Vec2 start = OnScreen(o + engine::Vec3(len * 0.8f, 0, 0));
  const engine::Vec2 along = glm::normalize(OnScreen(o + engine::Vec3(len, 0, 0)) - OnScreen(o));
  Press(start);
  for (int i = 1; i <= 4; ++i) MoveTo(start + along * (30.f * i));
  Release();
  const engine::Value to = (*s.document().Node(s.selection))["transform"]["position"];
  const float dx = to[0].get<float>() - from[0].get<float>();
  EXPECT_GT(dx, 0.2f) << "the handle did not move the ball along x";
  EXPECT_NEAR(dx / 0.25f, std::round(dx / 0.25f), 1e-4) << "not a whole number of snap steps: " << dx;
  EXPECT_EQ(to[1], from[1]);
  EXPECT_EQ(to[2], from[2]);
  EXPECT_EQ(s.document().ObjectPath(s.selection), "Ball") << "the drag changed the selection";
  ASSERT_TRUE(s.document().Undo());
  EXPECT_TRUE(s.document().Text() == before) << "one drag took more than one undo";
}

}  // namespace
}  // namespace editortest

namespace editortest {
namespace {

// Closing the editor with unsaved edits keeps them in a file beside the scene.
TEST_F(EditorFixture, UnsavedEditsAreKeptWhenTheEditorCloses) {
  session.reset();
  const std::string copy = dir + "/Menu.json";
  std::filesystem::copy_file(Assets() + "/scenes/Menu.json", copy);
  std::string text;
  {
    editor::EditorHost host(*rt);
    std::string error;
    ASSERT_TRUE(host.session().OpenFile(copy, error)) << error;
    ASSERT_TRUE(host.session().document().Rename({0}, "Edited"));
    text = host.session().document().Text();
  }
  EXPECT_TRUE(ReadAll(copy + ".unsaved") == text);
  EXPECT_TRUE(ReadAll(copy) == ReadAll(Assets() + "/scenes/Menu.json")) << "the scene itself was written";
}

}  // namespace
}  // namespace editortest
