/*
 * Checks that a scripted input timeline drives Input frame by frame as devices would, and that a
 * bad timeline is refused with a message that points at the mistake. A script is parsed, attached
 * to a runtime, and then advances as frames run. The last test does the same through the built
 * executable, where the exit status and the printed message are what counts.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "tests/support/ScratchDir.h"

using namespace engine;

TEST(InputScriptTest, PlaysEventsAtTheirFrames) {
  Runtime rt;
  rt.Frame(0.02);  // frames count from the attach, not from the runtime's start
  InputScript script;
  std::string error;
  // The events are listed out of frame order on purpose: frame 2 comes before frame 0, and each
  // must still play at its own frame.
  ASSERT_TRUE(script.Parse(Value::parse(R"({"events": [
    {"frame": 2, "type": "pointerMove", "finger": 1, "x": 40, "y": 20},
    {"frame": 0, "type": "keyPress", "key": "G", "hold": 2},
    {"frame": 1, "type": "pointerDown", "finger": 1, "x": 10, "y": 20},
    {"frame": 3, "type": "pointerUp", "finger": 1},
    {"frame": 1, "type": "acceleration", "x": 0.1, "y": -0.2, "z": -1},
    {"frame": 3, "type": "axis", "axis": "Horizontal", "value": -0.5},
    {"frame": 4, "type": "axis", "axis": "Horizontal", "value": null}
  ]})"),
                           "inline", error))
      << error;
  script.Attach(rt);
  struct Expect {
    bool g, gDown, gUp;
    int touches;
    float dx;
    float accelY;
    float horizontal;
  };
  // One row per frame. G is pressed at frame 0 with a hold of 2, so it is down in frames 0 and 1
  // and comes up in frame 2. The finger moves from x 10 to 40 in frame 2, a delta of 30. Its
  // release at frame 3 still counts as a touch in that frame and is gone in frame 4. The
  // acceleration stays once set, while the null at frame 4 ends the axis value.
  const Expect frames[] = {
      {true, true, false, 0, 0, 0, 0},
      {true, false, false, 1, 0, -0.2f, 0},
      {false, false, true, 1, 30, -0.2f, 0},
      {false, false, false, 1, 0, -0.2f, -0.5f},
      {false, false, false, 0, 0, -0.2f, 0},
  };
  for (size_t i = 0; i < std::size(frames); ++i) {
    rt.Frame(0.02);
    const Expect& e = frames[i];
    EXPECT_EQ(Input::GetKey(KeyCode::G), e.g) << "frame " << i;
    EXPECT_EQ(Input::GetKeyDown(KeyCode::G), e.gDown) << "frame " << i;
    EXPECT_EQ(Input::GetKeyUp(KeyCode::G), e.gUp) << "frame " << i;
    // This has to stop the test on a mismatch, because GetTouch(0) below relies on there being a
    // touch.
    ASSERT_EQ(Input::touchCount(), e.touches) << "frame " << i;
    if (e.touches) {
      EXPECT_EQ(Input::GetTouch(0).deltaPosition.x, e.dx) << "frame " << i;
    }
    EXPECT_FLOAT_EQ(Input::acceleration().y, e.accelY) << "frame " << i;
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), e.horizontal) << "frame " << i;
  }
  EXPECT_EQ(Input::GetTouch(-1).fingerId, 0);  // out of range: logged, empty touch
  EXPECT_TRUE(script.finished());
}

TEST(InputScriptTest, BadEntriesNameTheEntryAndField) {
  // Each text is valid JSON, so the refusal comes from the script's own checks. The second part is
  // a piece of the message, not the whole of it.
  const std::pair<const char*, const char*> cases[] = {
      {R"([])", "field \"events\""},
      {R"({"events": [], "speed": 2})", "field \"speed\""},
      {R"({"events": [{"frame": 1, "type": "keyDown", "key": "Space"}, {"type": "keyUp", "key": "Space"}]})",
       "events[1] (keyUp): field \"frame\" is missing"},
      {R"({"events": [{"frame": -1, "type": "keyDown", "key": "Space"}]})", "field \"frame\" must be a whole number"},
      {R"({"events": [{"frame": 0, "type": "keyDown", "key": "Spcae"}]})", "events[0] (keyDown): field \"key\": unknown key \"Spcae\""},
      {R"({"events": [{"frame": 0, "type": "jump"}]})", "field \"type\": unknown type \"jump\""},
      {R"({"events": [{"frame": 0, "type": "pointerDown", "x": 1}]})", "field \"y\" is missing"},
      {R"({"events": [{"frame": 0, "type": "pointerMove", "x": "1", "y": 2}]})", "field \"x\" must be a number"},
      {R"({"events": [{"frame": 0, "type": "keyDown", "key": "A", "finger": 1}]})", "field \"finger\" does not belong"},
      {R"({"events": [{"frame": 0, "type": "axis", "axis": "Sideways", "value": 1}]})", "unknown axis \"Sideways\""},
      {R"({"events": [{"frame": 0, "type": "mouseDown", "button": 3}]})", "field \"button\""},
  };
  for (auto [text, expected] : cases) {
    InputScript s;
    std::string error;
    EXPECT_FALSE(s.Parse(Value::parse(text), "run.json", error)) << text;
    // The name given to Parse must open the message, so a user with several scripts knows which
    // one is wrong.
    EXPECT_NE(error.find("run.json: "), std::string::npos) << error;
    EXPECT_NE(error.find(expected), std::string::npos) << error;
  }
}

TEST(InputScriptTest, ExecutableRefusesABadTimeline) {
  const std::string path = testsupport::ScratchDir("inputscript") + "/bad_input.json";
  std::ofstream(path) << R"({"events": [{"frame": 0, "type": "keyDown"}]})";
  // Error output is merged into standard output because popen reads just the latter. The frame
  // limit makes the program end by itself if it wrongly accepts the script.
  const std::string cmd = std::string(TILTRUN_BINARY) + " --headless --frames 2 --input " + path + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  char buf[256];
  while (fgets(buf, sizeof buf, p)) out += buf;
  const int status = pclose(p);
  EXPECT_NE(status, 0);
  EXPECT_NE(out.find(path + ": events[0] (keyDown): field \"key\" is missing"), std::string::npos) << out;

  // The same command with a valid script must succeed, which shows that the failure above came
  // from the missing key and not from the options or the path.
  std::ofstream(path) << R"({"events": [{"frame": 0, "type": "keyDown", "key": "Q"}]})";
  EXPECT_EQ(std::system((std::string(TILTRUN_BINARY) + " --headless --frames 2 --input " + path).c_str()), 0);
}
