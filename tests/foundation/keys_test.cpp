/*
 * Checks how keyboard keys and gamepad buttons answer key queries under named control schemes.
 * Tests feed raw input into the world's input state, ask the query functions in the same frame,
 * then end the input frame to separate one-frame edges (pressed, released) from the lasting held
 * state. Gamepads have to be connected before the game starts, because the start is when the list
 * of usable pads is filled in. The two table-driven tests run all their rows in one world, so each
 * row lets go of its input before the next begins.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/world.h"
#include "foundation/config.h"
#include "foundation/keys.h"
#include "support/world_fixture.h"

namespace {

class KeysTest : public GameTest {
 protected:
  // A gamepad plugged in before the room starts, as the window program finds it.
  void StartWithPads(std::vector<int> slots) {
    // Connecting comes before StartGame because a pad that appears after the start is not used.
    for (int s : slots) w.input.SetGamepadConnected(s, true);
    StartGame();
  }
  // Ends the frame for the input state alone, without running a whole game frame: pressed and
  // released answers expire, held ones stay.
  void EndFrame() { w.input.EndFrame(); }
};

struct Binding {
  int key;
  const char* scheme;
  const char* input;  // a keyboard key by SDL name, or "pad:N" for gamepad button N
  // The expected answer: for pressed and held in the first table, for released in the second.
  bool answers;
};

TEST_F(KeysTest, TheKeyTableAnswersPressedAndHeld) {
  StartWithPads({0});
  const std::string pad = "pad:";
  const Binding table[] = {
      {vk_up, "any", "Up", true},          {vk_up, "any", "W", true},
      {vk_up, "any", "pad:11", true},      {vk_up, "wasd", "W", true},
      {vk_up, "wasd", "Up", false},        {vk_up, "arrows", "Up", true},
      {vk_up, "arrows", "W", false},       {vk_up, "arrows", "pad:11", false},
      {vk_down, "any", "S", true},         {vk_down, "any", "pad:12", true},
      {vk_left, "any", "A", true},         {vk_left, "arrows", "Left", true},
      {vk_right, "wasd", "D", true},       {vk_right, "any", "pad:14", true},
      {vk_enter, "any", "Return", true},   {vk_enter, "any", "Left Ctrl", true},
      {vk_enter, "any", "E", true},        {vk_enter, "any", "pad:0", true},
      {vk_enter, "any", "Right Ctrl", false}, {vk_enter, "arrows", "Return", true},
      {vk_enter, "arrows", "E", false},    {vk_enter, "arrows", "Left Ctrl", false},
      {vk_enter, "wasd", "Left Ctrl", true}, {vk_enter, "wasd", "E", true},
      {vk_enter, "wasd", "Return", false}, {vk_enter, "wasd", "pad:0", false},
      {vk_escape, "any", "Escape", true},  {vk_escape, "any", "pad:6", true},
      {vk_escape, "any", "pad:4", true},   {vk_escape, "wasd", "Escape", true},
      {vk_escape, "arrows", "Escape", true}, {vk_backspace, "any", "Backspace", true},
      {vk_backspace, "any", "pad:1", true}, {vk_backspace, "wasd", "Backspace", false},
      {vk_backspace, "arrows", "Backspace", false}, {vk_shift, "any", "Left Shift", true},
      {vk_shift, "any", "Right Shift", true}, {vk_shift, "wasd", "Left Shift", false},
      {vk_shift, "arrows", "Left Shift", false},
      {vk_up, "touch", "Up", false},       {vk_up, "touchLeft", "W", false},
      {vk_enter, "touchRight", "Return", false}, {vk_up, "numpad", "Up", false},
      {vk_up, "no such scheme", "Up", false},
      {65, "any", "A", false},  // a key the table does not list
  };
  for (const Binding& b : table) {
    const std::string in = b.input;
    // rfind with position 0 can match only at the start, so this is a prefix test. "pad:11" passes
    // and button 11 is read from the text after the four prefix characters; "Up" goes to the
    // keyboard.
    const bool isPad = in.rfind(pad, 0) == 0;
    auto set = [&](bool down) {
      if (isPad) {
        w.input.SetGamepadButton(0, std::stoi(in.substr(pad.size())), down);
      } else {
        w.input.SetKey(in, down);
      }
    };
    const std::string what = std::to_string(b.key) + " " + b.scheme + " " + in;
    set(true);
    EXPECT_EQ(InputKeyPressed(b.key, b.scheme), b.answers) << what << " pressed";
    EXPECT_EQ(InputKeyCheck(b.key, b.scheme), b.answers) << what << " held";
    EndFrame();
    EXPECT_FALSE(InputKeyPressed(b.key, b.scheme)) << what << ": pressed lasts one frame";
    EXPECT_EQ(InputKeyCheck(b.key, b.scheme), b.answers) << what << ": held lasts while down";
    set(false);
    EXPECT_FALSE(InputKeyCheck(b.key, b.scheme)) << what << " released";
    // Letting go is an edge of its own, so this frame ends too before the next row, which may use
    // the same key.
    EndFrame();
  }
}

TEST_F(KeysTest, ReleasedAnswersOnlyForDirectionKeysOfTheTwoKeyboardSchemes) {
  StartWithPads({0});
  // A false row has one of three causes: the scheme is "any", the input does not belong to the
  // scheme (Up under "wasd", a pad button under "arrows"), or the key is not a direction (E for
  // vk_enter).
  const Binding table[] = {
      {vk_up, "wasd", "W", true},        {vk_up, "wasd", "Up", false},     {vk_left, "arrows", "Left", true},
      {vk_right, "arrows", "D", false},  {vk_down, "wasd", "S", true},     {vk_up, "any", "Up", false},
      {vk_up, "arrows", "pad:11", false}, {vk_enter, "wasd", "E", false}, {vk_escape, "arrows", "Escape", false},
  };
  for (const Binding& b : table) {
    const std::string in = b.input, what = std::to_string(b.key) + " " + b.scheme + " " + in;
    const bool isPad = in.rfind("pad:", 0) == 0;
    auto set = [&](bool down) {
      if (isPad) {
        w.input.SetGamepadButton(0, std::stoi(in.substr(4)), down);
      } else {
        w.input.SetKey(in, down);
      }
    };
    set(true);
    EXPECT_FALSE(InputKeyReleased(b.key, b.scheme)) << what << " down";
    EndFrame();
    set(false);
    // The release has to be asked for before EndFrame, as it lasts only for the frame in which the
    // key went up.
    EXPECT_EQ(InputKeyReleased(b.key, b.scheme), b.answers) << what << " let go";
    EndFrame();
    EXPECT_FALSE(InputKeyReleased(b.key, b.scheme)) << what << ": one frame";
  }
  w.input.SetKey("Return", true);
  EXPECT_TRUE(InputConfirm());
  EXPECT_FALSE(InputConfirm("wasd"));
  // Return is still down here, so the false answer below shows that confirming needs a fresh
  // press.
  EndFrame();
  EXPECT_FALSE(InputConfirm());
}

TEST_F(KeysTest, WithoutAGamepadOnlyTheKeyboardAnswers) {
  StartGame();
  // With no pad found the list holds the single entry -1 and is not empty.
  EXPECT_EQ(the<Config>().gamepad, std::vector<int>{-1});
  EXPECT_FALSE(the<Config>().canGamepad);
  EXPECT_TRUE(Logged("DEVICE COUNT: 4"));
  w.input.SetGamepadConnected(0, true);  // plugged in after start: not picked up
  w.input.SetGamepadButton(0, gp_padu, true);
  EXPECT_FALSE(InputKeyCheck(vk_up));
  EXPECT_FALSE(GamepadPressed(gp_padu));
  w.input.SetKey("Up", true);
  EXPECT_TRUE(InputKeyCheck(vk_up));
}

TEST_F(KeysTest, OnlyTheFirstGamepadFoundCounts) {
  StartWithPads({1, 3});
  const Config& cfg = the<Config>();
  EXPECT_EQ(cfg.gamepad, (std::vector<int>{1, 3}));
  EXPECT_TRUE(cfg.canGamepad);
  EXPECT_TRUE(Logged("Gamepad connected: 1"));
  EXPECT_TRUE(Logged("Gamepad connected: 3"));
  // Slot 3 is in the list, yet its button goes unanswered because slot 1 was found first.
  w.input.SetGamepadButton(3, gp_face1, true);
  EXPECT_FALSE(InputKeyPressed(vk_enter));
  EXPECT_FALSE(GamepadPressed(gp_face1));
  w.input.SetGamepadButton(1, gp_face1, true);
  EXPECT_TRUE(InputKeyPressed(vk_enter));
  EXPECT_TRUE(GamepadPressed(gp_face1));
  EndFrame();
  EXPECT_FALSE(GamepadPressed(gp_face1));
  EXPECT_TRUE(InputKeyCheck(vk_enter));
}

TEST_F(KeysTest, FoundGamepadsGetTheDeadZone) {
  StartWithPads({0});
  // 0.4 falls inside the dead zone and reads as 0, while -0.6 lies outside and comes back
  // unscaled.
  w.input.SetGamepadAxis(0, 0, 0.4);
  EXPECT_EQ(w.input.GamepadAxis(0, 0), 0);
  w.input.SetGamepadAxis(0, 0, -0.6);
  EXPECT_DOUBLE_EQ(w.input.GamepadAxis(0, 0), -0.6);
}

}  // namespace
