// Edit mode holds the scene still; Play runs a copy; Stop gives the scene back exactly.
#include "tests/editor/EditorFixture.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UiRenderer.h"

namespace editortest {
namespace {

// The parameter is the name of a shipped scene, as passed to Open().
struct SessionTest : EditorFixture, ::testing::WithParamInterface<std::string> {};

// Takes the live state and the document text on opening, then compares them after idle frames in
// edit mode and again after Stop. In between, play has to change the live state, or the final
// comparison would prove nothing.
TEST_P(SessionTest, EditPlayStopRestoresTheSceneExactly) {
  Open(GetParam());
  const engine::Value opened = Live();
  const std::string text = session->document().Text();
  ASSERT_FALSE(opened["objects"].empty());

  Frames(30);  // edit mode: no starts, fixed steps or Update
  EXPECT_EQ(Live(), opened) << "the scene changed in edit mode";
  EXPECT_EQ(engine::Time::time(), 0.0) << "game time ran in edit mode";

  // Looks the component up on every call, because Play and Stop swap the objects and a kept
  // pointer would belong to the old ones. A scene without a GameManager gives a null Value.
  auto inPlayMode = [&]() -> engine::Value {
    engine::GameObject* gm = rt->FindByPath("GameManager");
    engine::Component* c = gm ? engine::TypeRegistry::FindComponent(*gm, "GameManager") : nullptr;
    return c ? engine::TypeRegistry::OfObject(*c)->FindProperty("inPlayMode")->get(*c) : engine::Value();
  };
  // Null means that the scene is no level, and the countdown checks are then skipped.
  const bool level = !inPlayMode().is_null();
  if (level) {
    EXPECT_EQ(inPlayMode(), engine::Value(false)) << "edit mode is not play mode";
  }

  session->Play();
  EXPECT_EQ(session->mode(), editor::EditorMode::Play);
  Frames(200);
  if (level) {
    EXPECT_EQ(inPlayMode(), engine::Value(true)) << "the played level never left its countdown";
  }
  // 200 frames of 0.02 seconds make 4.0 at normal time scale, and more in a scene that plays
  // faster; 3.9 leaves room for rounding.
  EXPECT_GT(engine::Time::time(), 3.9);
  EXPECT_NE(Live(), opened) << "four seconds of play changed nothing: the copy did not run";

  session->Stop();
  EXPECT_EQ(session->mode(), editor::EditorMode::Edit);
  EXPECT_EQ(Live(), opened) << "Stop did not give the scene back as it was";
  EXPECT_EQ(session->document().Text(), text);
  EXPECT_FALSE(session->document().dirty());
}

// The HUD would cover the world a designer edits: hidden in edit mode unless asked for,
// always there while the level plays, hidden again after Stop.
TEST_F(EditorFixture, TheScreenUiShowsInPlayAndOnRequestInEditMode) {
  auto& ui = rt->services().Add<engine::UiPass>();
  Open("f1");
  // A frame runs after each change of mode or flag before `visible` is read.
  Frames(1);
  EXPECT_FALSE(ui.visible);
  session->showGameUi = true;
  Frames(1);
  EXPECT_TRUE(ui.visible);
  session->showGameUi = false;
  session->Play();
  Frames(1);
  EXPECT_TRUE(ui.visible) << "the played level has no HUD";
  session->Stop();
  Frames(1);
  EXPECT_FALSE(ui.visible);
}

TEST_P(SessionTest, PauseHoldsTimeAndStepRunsOneFrame) {
  Open(GetParam());
  session->Play();
  Frames(20);
  session->SetPaused(true);
  const double held = engine::Time::time();
  // At a time scale of 1.5 one frame adds 0.02 * 1.5 = 0.03 seconds of game time, so the expected
  // times below follow the scene's own scale.
  const double frame = 0.02 * engine::Time::timeScale();  // the runner plays at 1.5x
  const engine::Value paused = Live();
  Frames(25);
  EXPECT_EQ(engine::Time::time(), held);
  EXPECT_EQ(Live(), paused);
  session->Step();
  Frames(1);
  EXPECT_NEAR(engine::Time::time(), held + frame, 1e-5);
  // The step was used up by the single frame above; five more frames must add nothing.
  Frames(5);
  EXPECT_NEAR(engine::Time::time(), held + frame, 1e-5) << "a step ran more than one frame";
  EXPECT_EQ(session->mode(), editor::EditorMode::Paused);
  session->SetPaused(false);
  Frames(5);
  // One stepped frame plus five resumed ones make six. The frames spent paused are not caught up.
  EXPECT_NEAR(engine::Time::time(), held + 6 * frame, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Shipped, SessionTest, ::testing::ValuesIn(ShippedScenes()));

// Edits while playing reach the played copy only.
TEST_F(EditorFixture, EditsWhilePlayingAreThrownAwayAtStop) {
  Open("Menu");
  const std::string text = session->document().Text();
  const engine::Value opened = Live();
  editor::NodePath sun;
  for (int i = 0; i < session->document().ChildCount({}); ++i)
    if (session->document().NameOf({i}) == "Sun") sun = {i};
  // An empty path means the scene root, so a missing "Sun" must stop the test before the edit is
  // aimed there.
  ASSERT_FALSE(sun.empty());
  session->Play();
  std::string error;
  // Goes through the session, which sends the value to the played copy, and not through the
  // document.
  ASSERT_TRUE(session->SetField(sun, 0, "intensity", 0.25, error)) << error;
  // Reads the live field through its codec. A missing component gives a null Value, which fails
  // the comparison instead of crashing. 0.25 is exact as float and double, so the test for
  // equality needs no tolerance.
  EXPECT_EQ(session->LiveComponent(sun, 0) ? engine::TypeRegistry::OfObject(*session->LiveComponent(sun, 0))
                                                 ->FindField("intensity")
                                                 ->write(*session->LiveComponent(sun, 0))
                                           : engine::Value(),
            engine::Value(0.25));
  session->Stop();
  EXPECT_EQ(session->document().Text(), text);
  EXPECT_EQ(Live(), opened);
}

}  // namespace
}  // namespace editortest
