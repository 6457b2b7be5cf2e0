/*
 * Feeds JSON lines to the input script and checks both halves of its work: Parse turns good lines
 * into events and reports bad ones, and Apply puts the events of one frame into the world's input.
 * No frames are run here; the tests call Apply and EndFrame by hand, so a press or release edge
 * lasts until the next EndFrame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/world.h"
#include "platform/sim/scripted_input.h"
#include "support/world_fixture.h"

namespace {

class ScriptedInputTest : public WorldTest {
 protected:
  std::vector<std::string> lines;
  std::function<void(const std::string&)> log = [this](const std::string& l) { lines.push_back(l); };
};

TEST_F(ScriptedInputTest, EventsApplyAtTheStartOfTheirFrame) {
  ScriptedInput s;
  // Frame 3 comes before frame 1 on purpose: events go by their frame number, not by their place
  // in the text. The comment and the blank line are not counted as skipped.
  ASSERT_EQ(s.Parse(R"({"frame": 3, "release": "mouse"}
{"frame": 1, "press": "mouse", "x": 250, "y": 600}
# a comment

{"frame": 2, "move": "mouse", "x": 260.5, "y": 560}
{"frame": 2, "press": "key", "key": "P"}
{"frame": 4, "release": "key", "key": "P"}
{"frame": 5, "press": "gamepad", "button": "padu", "slot": 2}
{"frame": 6, "release": "gamepad", "button": 11, "slot": 2}
{"frame": 7, "wheel": -1}
{"frame": 7, "press": "mouse", "button": "right", "x": 10, "y": 20})",
                    log),
            0);
  s.Apply(w, 1);
  EXPECT_TRUE(w.input.ButtonPressed(0));
  EXPECT_EQ(w.input.mouseX, 250);
  w.input.EndFrame();
  s.Apply(w, 2);
  EXPECT_TRUE(w.input.ButtonDown(0));
  EXPECT_EQ(w.input.mouseX, 260.5);
  EXPECT_TRUE(w.input.KeyPressed("P"));
  w.input.EndFrame();
  s.Apply(w, 3);
  EXPECT_TRUE(w.input.ButtonReleased(0));
  EXPECT_EQ(w.input.mouseX, 260.5) << "a release without a point stays where the pointer was";
  s.Apply(w, 4);
  EXPECT_TRUE(w.input.KeyReleased("P"));
  s.Apply(w, 5);
  // No event connects the pad; the press in slot 2 is enough.
  EXPECT_TRUE(w.input.GamepadConnected(2));
  EXPECT_TRUE(w.input.GamepadButtonDown(2, gp_padu));
  s.Apply(w, 6);
  // Pressed as "padu" and released as 11: both mean the same button.
  EXPECT_FALSE(w.input.GamepadButtonDown(2, gp_padu));
  w.input.EndFrame();
  s.Apply(w, 7);
  EXPECT_EQ(w.input.Wheel(), -1);
  EXPECT_TRUE(w.input.ButtonPressed(1));
  EXPECT_FALSE(w.input.ButtonDown(0)) << "a right press leaves the left button alone";
  w.input.EndFrame();
  EXPECT_EQ(w.input.Wheel(), 0) << "a wheel step lasts one frame";
  EXPECT_TRUE(lines.empty());
}

TEST_F(ScriptedInputTest, BadLinesAreLoggedAndSkipped) {
  ScriptedInput s;
  // Valid brackets nested 100000 deep, which must end in a logged message rather than exhaust the
  // stack.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  const int skipped = s.Parse(R"(not json
[1, 2]
{"press": "mouse", "x": 1, "y": 1}
{"frame": -4, "press": "mouse", "x": 1, "y": 1}
{"frame": 1.5, "press": "mouse", "x": 1, "y": 1}
{"frame": 1, "press": "mouse"}
{"frame": 1, "press": "mouse", "x": "left", "y": 1}
{"frame": 1, "press": "joystick"}
{"frame": 1, "press": "mouse", "release": "mouse", "x": 1, "y": 1}
{"frame": 1, "press": "key"}
{"frame": 1, "move": "key", "key": "A"}
{"frame": 1, "press": "gamepad", "button": "turbo"}
{"frame": 1, "press": "gamepad", "button": 1, "slot": 9}
{"frame": 1, "press": "gamepad", "button": 4294967296}
{"frame": 1, "press": "gamepad", "button": 1, "slot": 4294967296}
{"frame": 1, "press": "gamepad", "button": -18446744073709551615}
{"frame": 1, "wheel": 2}
{"frame": 1, "wheel": 1, "press": "mouse", "x": 1, "y": 1}
{"frame": 1, "press": "mouse", "button": "fourth", "x": 1, "y": 1}
{"frame": 7, "press": "key", "key": "A"}
{"frame": 8, "press": "key", "key": )" + deep + "}",
                              log);
  EXPECT_EQ(skipped, 20);
  ASSERT_EQ(lines.size(), 20u);
  EXPECT_EQ(lines[0].rfind("Input line 1 skipped: not JSON (", 0), 0u) << lines[0];
  EXPECT_EQ(lines[19].rfind("Input line 21 skipped: not JSON (", 0), 0u) << lines[19];
  EXPECT_NE(lines[19].find("nested deeper than"), std::string::npos) << lines[19];
  // Numbers too large for their type. Cut to 32 bits, 4294967296 would become a valid 0, and the
  // negative one would wrap round to 1 in 64 bits, so these lines must be refused rather than
  // converted.
  for (int n : {14, 15, 16}) {
    EXPECT_NE(lines[size_t(n - 1)].find("Input line " + std::to_string(n) + " skipped: "), std::string::npos);
  }
  EXPECT_EQ(lines[3], "Input line 4 skipped: \"frame\" must be a whole number from 0");
  ASSERT_EQ(s.events().size(), 1u) << "the good line survives";
  EXPECT_EQ(s.events()[0].frame, 7u);
}

}  // namespace
