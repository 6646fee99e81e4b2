// Dialogs made from the shipped "ModalWindow" resource: buttons by message type, what
// each press runs, what is published, stacking, the back key, and a scene that has no
// working event system.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Platform.h"
#include "engine/core/Runtime.h"
#include "engine/data/Resources.h"
#include "engine/input/InputState.h"
#include "engine/ui/BackKey.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ModalMessage.h"
#include "engine/ui/ModalWindow.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace engine::Modal;

namespace {

// GoogleTest builds a new fixture object for each test, so the Runtime and its scene start fresh
// every time. `calls` gathers callback names in the order they ran, and most checks compare that
// whole list, which also shows that nothing extra ran.
class ModalTest : public ::testing::Test {
 protected:
  Runtime rt;
  std::vector<std::string> calls;

  void SetUp() override {
    // The size is fixed before any window exists, because Click takes its mouse position from the
    // laid-out rects.
    Platform::setScreenSize(1280, 720);
    Resources::SetRoot(std::string(TILTRUN_SOURCE_DIR) + "/assets");
  }
  void TearDown() override { Resources::SetRoot(""); }

  // The callbacks hold `this`, so a message made here must not be used after the fixture is gone.
  Message Recording(MessageType type) {
    return Message("Title", "Text", type).SetOnOk([this] { calls.push_back("ok"); }).SetOnCancel([this] {
      calls.push_back("cancel");
    });
  }
  // Passing true lets the search reach a label under a switched-off button, which is how the
  // hidden Cancel of the Ok type is read.
  static std::string Label(Button* b) { return b->GetComponentInChildren<Text>(true)->text; }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt.Frame(0.02);
  }
  // A real click through the engine's input: press, then release a frame later.
  void Click(GameObject* target) {
    // A window shown since the last frame may not have its rects yet, so layout is brought up to
    // date before the centre is read.
    Canvas::UpdateAllLayouts();
    Vec2 at = target->GetComponent<RectTransform>()->worldRect().center();
    auto& in = InputState::Get();
    in.InjectMouseMove(at);
    // The move gets its own frame, so the pointer is already over the target when the button goes
    // down.
    Frames(1);
    in.InjectMouseButton(0, true);
    Frames(1);
    in.InjectMouseButton(0, false);
    // One frame handles the release and one more follows, so a window closed by the click is gone
    // before the caller counts what is open.
    Frames(2);
  }
  void Escape() {
    InputState::Get().InjectKey(KeyCode::Escape, true);
    Frames(1);
    // Without the release the key would stay held, and a second Escape() would not be a new press.
    InputState::Get().InjectKey(KeyCode::Escape, false);
    Frames(1);
  }
};

TEST_F(ModalTest, ButtonsFollowTheMessageType) {
  struct Case {
    MessageType type;
    bool cancelShown;
    std::string ok, cancel;
  } cases[] = {
      {MessageType::YesNo, true, "Yes", "No"},
      {MessageType::Ok, false, "Ok", "Cancel"},  // the hidden one keeps its label
      {MessageType::OkCancel, true, "Ok", "Cancel"},
      {MessageType::Cancel, true, "Done", "Cancel"},  // the resource's own labels
  };
  for (const auto& c : cases) {
    Message("T", "M", c.type).Show();
    // No frame runs between Show and the checks below, so labels and button visibility have to be
    // set by Show itself and not by the window's first update.
    ModalWindow* shown = ModalWindow::topmost();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->m_ButtonCancel->gameObject()->activeSelf(), c.cancelShown) << static_cast<int>(c.type);
    EXPECT_EQ(Label(shown->m_ButtonOk.get()), c.ok) << static_cast<int>(c.type);
    EXPECT_EQ(Label(shown->m_ButtonCancel.get()), c.cancel) << static_cast<int>(c.type);
    // Called directly, so it closes the Ok type as well, whose Cancel button is hidden. The frame
    // after it lets the window go, and the next case then finds its own window as the topmost.
    shown->OnCancel();
    Frames(1);
    EXPECT_EQ(ModalWindow::openCount(), 0);
  }
}

TEST_F(ModalTest, LabelsOfAnEarlierDialogDoNotLeakIntoTheNext) {
  // The Cancel type keeps the resource's labels: each window is a fresh copy.
  Message("T", "M", MessageType::YesNo).Show();
  // The first window stays open, so this pointer is still good after the second Show and both sets
  // of labels can be compared side by side.
  ModalWindow* yesNo = ModalWindow::topmost();
  Message("T", "M", MessageType::Cancel).Show();
  ModalWindow* cancel = ModalWindow::topmost();
  ASSERT_NE(yesNo, cancel);
  EXPECT_EQ(Label(cancel->m_ButtonOk.get()), "Done");
  EXPECT_EQ(Label(cancel->m_ButtonCancel.get()), "Cancel");
  // The other direction: showing the second dialog must not put the resource's "Done" back on the
  // first.
  EXPECT_EQ(Label(yesNo->m_ButtonOk.get()), "Yes");
}

TEST_F(ModalTest, EachPressClosesTheWindowAndRunsItsCallbackOnce) {
  struct Case {
    MessageType type;
    bool pressOk;
    bool withCallbacks;
    std::vector<std::string> expected;
  } cases[] = {
      {MessageType::Ok, true, true, {"ok"}},
      {MessageType::YesNo, false, true, {"cancel"}},
      {MessageType::YesNo, true, true, {"ok"}},
      {MessageType::OkCancel, false, true, {"cancel"}},
      {MessageType::OkCancel, true, false, {}},  // no callbacks: the press only closes
      {MessageType::YesNo, false, false, {}},
  };
  for (const auto& c : cases) {
    // The list belongs to the fixture, not to the case, so the last case's entries must go first.
    calls.clear();
    Message m = c.withCallbacks ? Recording(c.type) : Message("T", "M", c.type);
    m.Show();
    Frames(1);  // the window's first frame wires the buttons
    ModalWindow* w = ModalWindow::topmost();
    ASSERT_NE(w, nullptr);
    // A raw pointer could not tell that its object was destroyed. The handle turns false then,
    // which is what the check after the next frame reads.
    Handle<GameObject> object = w->gameObject();
    (c.pressOk ? w->m_ButtonOk : w->m_ButtonCancel)->Press();
    // A second press in the same frame (a double tap, the back key) changes nothing.
    w->m_ButtonOk->Press();
    // Both buttons are pressed again whichever came first, so a YesNo case that starts with Cancel
    // must still end with just "cancel" and no "ok" after it. `w` can still be used here because
    // the object lives until the end of the frame.
    w->m_ButtonCancel->Press();
    // These two calls bypass the buttons, so the once-only rule has to be kept by the window and
    // not by its buttons.
    w->OnOk();
    w->OnCancel();
    EXPECT_EQ(calls, c.expected) << static_cast<int>(c.type) << " ok=" << c.pressOk;
    Frames(1);
    EXPECT_FALSE(object) << "the window is gone at the end of the frame";
    EXPECT_EQ(ModalWindow::openCount(), 0);
  }
}

TEST_F(ModalTest, TitleAndMessagePublishOnlyChanges) {
  Message("Erase?", "All of it", MessageType::YesNo).Show();
  ModalWindow* w = ModalWindow::topmost();
  std::vector<std::string> published;
  // Subscribing comes after Show, and the expected list holds later changes only, so a new
  // subscriber is not sent the current values.
  w->SubscribeAll([&](const std::string& member, const Value& v) { published.push_back(member + "=" + v.get<std::string>()); });
  // Of the five calls from here, the first two repeat what Show set and the last repeats the one
  // before it, which leaves two entries.
  w->setTitle("Erase?");
  w->setMessage("All of it");
  w->setTitle("Sure?");
  w->setMessage("Really all");
  w->setMessage("Really all");
  EXPECT_EQ(published, (std::vector<std::string>{"title=Sure?", "message=Really all"}));
  // The resource's views show what was published.
  Frames(1);
  // The path is made of object names inside the resource, so renaming them there breaks this
  // lookup.
  Transform* title = w->transform()->Find("Panel/Title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->gameObject()->GetComponent<Text>()->text, "Sure?");
  EXPECT_EQ(w->transform()->Find("Panel/Message")->gameObject()->GetComponent<Text>()->text, "Really all");
}

TEST_F(ModalTest, NewestWindowIsOnTopAndTakesTheClick) {
  // The lower window records "first", so a click that fell through the upper one would show up in
  // `calls`.
  Recording(MessageType::OkCancel).SetOnOk([this] { calls.push_back("first"); }).Show();
  Message("Second", "M", MessageType::Ok).SetOnOk([this] { calls.push_back("second"); }).Show();
  Frames(1);
  ASSERT_EQ(ModalWindow::openCount(), 2);
  ModalWindow* second = ModalWindow::topmost();
  EXPECT_EQ(second->title(), "Second");
  Transform* layer = second->transform()->parent();
  // Windows share one parent and later siblings draw over earlier ones, so the newest has to be
  // the last child. The parent's canvas in turn needs a sorting order above zero to draw after
  // canvases that use zero.
  EXPECT_EQ(layer->GetChild(layer->childCount() - 1), second->transform());
  EXPECT_GT(layer->gameObject()->GetComponent<Canvas>()->sortingOrder, 0);
  // Both Ok buttons lie under the same point once the lone one is centred; the newest takes it.
  Click(second->m_ButtonOk->gameObject());
  EXPECT_EQ(calls, (std::vector<std::string>{"second"}));
  EXPECT_EQ(ModalWindow::openCount(), 1);
}

TEST_F(ModalTest, BackKeyCancelsTheTopmostWindowOnlyOncePerPress) {
  Recording(MessageType::YesNo).Show();
  Message("Notice", "M", MessageType::Ok).SetOnOk([this] { calls.push_back("notice ok"); }).Show();
  Frames(1);
  Escape();
  EXPECT_EQ(calls, (std::vector<std::string>{"notice ok"})) << "a window without Cancel answers with Ok";
  // Escape() runs two frames, and one window is still open after both, so a single press does not
  // work its way down the stack.
  EXPECT_EQ(ModalWindow::openCount(), 1);
  Escape();
  EXPECT_EQ(calls, (std::vector<std::string>{"notice ok", "cancel"}));
  EXPECT_EQ(ModalWindow::openCount(), 0);
}

TEST_F(ModalTest, BackKeyIsNotFreeWhileADialogIsOpen) {
  Recording(MessageType::YesNo).Show();
  Frames(1);
  // The key is injected by hand because Escape() would also release it, and the state has to be
  // read between the two edges.
  InputState::Get().InjectKey(KeyCode::Escape, true);
  rt.Frame(0.02);
  // Whatever asks after the window in this frame sees the press as not theirs.
  EXPECT_FALSE(BackKey::pressed());
  EXPECT_TRUE(BackKey::taken());
  InputState::Get().InjectKey(KeyCode::Escape, false);
  rt.Frame(0.02);
  // The press has already closed the dialog, so no window is open in this frame; the taken state
  // must outlast the window that took the press.
  EXPECT_FALSE(BackKey::released()) << "the release of a taken press is taken too";
  // The next press is free again.
  InputState::Get().InjectKey(KeyCode::Escape, true);
  rt.Frame(0.02);
  EXPECT_TRUE(BackKey::pressed());
}

TEST_F(ModalTest, ADialogInASceneWithoutAWorkingEventSystemAnswersAClick) {
  struct Case {
    const char* what;
    bool disabledOneExists;
  } cases[] = {{"no event system", false}, {"only a disabled event system", true}};
  for (const auto& c : cases) {
    calls.clear();
    if (c.disabledOneExists) {
      auto* off = GameObject::Create("Old EventSystem");
      off->AddComponent<EventSystem>();
      off->SetActive(false);
    }
    // Checked before Show, so the event system found after it must have come from showing the
    // dialog.
    ASSERT_EQ(EventSystem::current(), nullptr) << c.what;
    Recording(MessageType::YesNo).Show();
    Frames(1);
    // Adding a canvas does not create an event system while a switched-off one exists, so in the
    // second case the dialog cannot rely on its canvas to bring one.
    EXPECT_NE(EventSystem::current(), nullptr) << c.what;
    Click(ModalWindow::topmost()->m_ButtonOk->gameObject());
    EXPECT_EQ(calls, (std::vector<std::string>{"ok"})) << c.what;
    // Next case starts from an empty scene again.
    for (auto* es : FindObjectsOfType<EventSystem>(true)) DestroyImmediate(es->gameObject());
    // The canvas that holds the windows goes too, so the next Show has to build it again.
    for (auto* canvas : FindObjectsOfType<Canvas>(true)) DestroyImmediate(canvas->gameObject());
  }
}

TEST_F(ModalTest, AMissingResourceIsLoggedAndShowsNothing) {
  Resources::SetRoot(std::string(TILTRUN_SOURCE_DIR) + "/tests/engine/ui/assets");
  // The capture has to exist before Show, or the error would be logged unseen.
  LogCapture log;
  EXPECT_EQ(ModalWindow::Show(Recording(MessageType::Ok)), nullptr);
  EXPECT_TRUE(log.Contains("Asset ModalWindow não foi encontrado", LogLevel::Error));
  Frames(1);
  EXPECT_EQ(ModalWindow::openCount(), 0);
  // A dialog that could not be shown does not count as answered: neither callback runs.
  EXPECT_TRUE(calls.empty());
}

}  // namespace
