#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/world.h"
#include "foundation/settings.h"
#include "foundation/thumbstick.h"
#include "gameplay/player/player.h"
#include "gameplay/run/game.h"
#include "platform/sim/scripted_input.h"
#include "support/world_fixture.h"

namespace {

// During a run the GUI is 1550 x 2480 on the 500 x 800 window: 3.1 GUI units per window pixel.
constexpr double kGui = 3.1;
constexpr double kUsable = 128 * 0.9;  // the rim radius at the default size

std::string At(uint64_t frame, const char* action, double x, double y) {
  char line[160];
  std::snprintf(line, sizeof line, R"({"frame": %llu, "%s": "mouse", "x": %.17g, "y": %.17g})",
                static_cast<unsigned long long>(frame), action, x, y);
  return line;
}

class ThumbstickTest : public GameTest {
 protected:
  void SetUp() override {
    StartGame();
    ClearField(GAME_RUNNING);  // each test makes its own stick
    player = w.create<Player>(600, -2000);
  }

  // A stick of the given type, grown to its size and faded in.
  Thumbstick& MakeStick(int type) {
    CfgSet("stickType", type);
    Thumbstick* t = w.create<Thumbstick>(0, 0);
    RunFrames(25);
    return *t;
  }

  // Script lines are written with frames counted from the next one (1).
  void Script(const std::vector<std::string>& relative) {
    std::string text;
    for (const auto& l : relative) text += l + "\n";
    script = ScriptedInput();
    EXPECT_EQ(script.Parse(text, [](const std::string& l) { ADD_FAILURE() << l; }), 0);
    base = w.frame;
  }
  // One frame with the script's events for it.
  void Step() {
    script.Apply(w, w.frame - base + 1);
    RunFrames(1);
  }
  void Steps(int n) {
    for (int i = 0; i < n; i++) Step();
  }

  Player* player = nullptr;
  ScriptedInput script;
  uint64_t base = 0;
};

TEST_F(ThumbstickTest, CreatedFromTheSettingsAndGrowingIn) {
  CfgSet("stickSize", 0.7);
  Thumbstick* t = w.create<Thumbstick>(0, 0);
  EXPECT_EQ(t->type, 1);
  EXPECT_EQ(t->scaleTarget, 0.7);
  EXPECT_EQ(t->scale, 3);
  EXPECT_FALSE(t->visible);
  EXPECT_DOUBLE_EQ(t->yGui, 2480 - 256 * 0.9) << "placed by the size at creation, before the setting applies";
  RunFrames(30);
  EXPECT_TRUE(t->visible);
  EXPECT_DOUBLE_EQ(t->scale, 0.7);
  EXPECT_DOUBLE_EQ(t->alpha, 0.2);
}

TEST_F(ThumbstickTest, TypeOneSteersFromWhereTheFingerLanded) {
  Thumbstick& t = MakeStick(1);
  Script({At(1, "press", 250, 600), At(2, "move", 270, 600), At(3, "move", 250, 500), At(4, "release", 250, 500)});
  Step();
  EXPECT_TRUE(t.isHeld);
  EXPECT_DOUBLE_EQ(t.xGui, 250 * kGui);
  EXPECT_DOUBLE_EQ(t.yGui, 600 * kGui);
  EXPECT_EQ(t.length, 0);
  Step();
  EXPECT_NEAR(t.length, 20 * kGui, 1e-9);
  EXPECT_NEAR(player->xStickRatio, 20 * kGui / kUsable, 1e-9);
  EXPECT_NEAR(player->yStickRatio, 0, 1e-9);
  Step();
  EXPECT_DOUBLE_EQ(t.angle, 90);
  EXPECT_NEAR(t.rawLength, 100 * kGui, 1e-9);
  EXPECT_NEAR(t.length, kUsable, 1e-9) << "the knob stops at the rim";
  EXPECT_NEAR(player->yStickRatio, -1, 1e-9) << "up is negative y";
  EXPECT_NEAR(player->stickValue, 1, 1e-9);
  EXPECT_DOUBLE_EQ(t.yGui, 600 * kGui) << "the centre stays";

  // After the release the knob springs back by a fifth a frame, and the character's steering with it.
  Step();
  EXPECT_FALSE(t.isHeld);
  EXPECT_FALSE(t.used);
  double ratio = player->yStickRatio;
  for (int i = 0; i < 3; i++) {
    Step();
    EXPECT_NEAR(player->yStickRatio, ratio * 0.8, 1e-9);
    ratio = player->yStickRatio;
  }
}

TEST_F(ThumbstickTest, TypeZeroReadsFromItsFixedCentre) {
  Thumbstick& t = MakeStick(0);
  EXPECT_DOUBLE_EQ(t.xGui, 775);
  EXPECT_DOUBLE_EQ(t.yGui, 2480 - 256);
  Script({At(1, "press", 100, 600), At(3, "release", 100, 600)});
  Step();
  EXPECT_EQ(t.length, 0) << "the press frame reads from the press point";
  EXPECT_DOUBLE_EQ(t.xGui, 775) << "then the centre goes home";
  Step();
  EXPECT_NEAR(t.length, kUsable, 1e-9);
  EXPECT_LT(player->xStickRatio, -0.7) << "up and to the left of the fixed centre";
  EXPECT_LT(player->yStickRatio, -0.5);
}

TEST_F(ThumbstickTest, TypeTwoDriftsAfterAFarFingerAndKeepsOffTheEdges) {
  Thumbstick& t = MakeStick(2);
  Script({At(1, "press", 250, 600), At(2, "move", 250, 600 - (kUsable + 99) / kGui),
          At(3, "move", 250, 600 - (kUsable + 150) / kGui), At(4, "release", 250, 500), At(5, "press", 30, 600),
          At(6, "move", 30, 300)});
  Steps(2);
  EXPECT_DOUBLE_EQ(t.yGui, 600 * kGui) << "less than 100 past the rim: no drift";
  Step();
  const double finger = 600 * kGui - (kUsable + 150);
  EXPECT_NEAR(t.yGui, 600 * kGui + (finger - 600 * kGui) * 0.05, 1e-9);
  Steps(3);
  EXPECT_DOUBLE_EQ(t.xGui, 150) << "never nearer than 150 to the edge";
}

TEST_F(ThumbstickTest, APressNearTheTopDoesNothing) {
  Thumbstick& t = MakeStick(1);
  player->xStickRatio = 0.5;
  const double topPixels = 256 * 800 / w.view.h;  // 256 world units in window pixels
  Script({At(1, "press", 250, topPixels - 2), At(2, "move", 400, 200)});
  Step();
  EXPECT_EQ(player->xStickRatio, 0.5) << "nothing is handed over on that frame";
  Step();
  EXPECT_FALSE(t.isHeld);
  EXPECT_FALSE(t.used);
  EXPECT_DOUBLE_EQ(t.xGui, 775);
  EXPECT_EQ(player->xStickRatio, 0) << "the next frame hands over the idle stick";
}

TEST_F(ThumbstickTest, MoreThanFourTurnsOneWayRoll) {
  struct Case {
    const char* what;
    // The finger walks quarter turns around the press point (right, up, left, down ...): so many per leg,
    // the sign giving the direction. The first turn of each leg only sets the direction.
    std::vector<int> legs;
    bool rolls;
  } cases[] = {
      {"four whole turns exactly", {17}, false},
      {"a quarter more", {18}, true},
      {"three and a half, a reversal, three and a half", {15, -15}, false},
      {"clockwise counts the same", {-18}, true},
  };
  for (const Case& c : cases) {
    Thumbstick& t = MakeStick(1);
    player->rollDist = 0;
    player->rollSpeed = 0;
    player->freezeFor = 1000;  // keeps its end step from spending the roll while we look
    std::vector<std::string> lines = {At(1, "press", 250, 500)};
    uint64_t f = 2;
    int q = 0;  // where the finger is, in quarter turns
    for (int leg : c.legs) {
      const int dir = leg > 0 ? 1 : -1;
      for (int j = 0; j <= std::abs(leg); j++) {
        const int at = ((q + dir * j) % 4 + 4) % 4;
        const double dx = at == 0 ? 40 : at == 2 ? -40 : 0, dy = at == 1 ? -40 : at == 3 ? 40 : 0;
        lines.push_back(At(f++, "move", 250 + dx, 500 + dy));
      }
      q += dir * std::abs(leg);
    }
    lines.push_back(At(f, "release", 250, 500));
    Script(lines);
    Steps(int(f));
    EXPECT_EQ(player->rollDist, c.rolls ? 360 : 0) << c.what;
    if (c.rolls) {
      EXPECT_EQ(player->rollSpeed, 8) << c.what;
    }
    w.destroy(&t);
    RunFrames(1);
  }
}

TEST_F(ThumbstickTest, IgnoredFramesAndNoControlKeepTheCharacterSteering) {
  Thumbstick& t = MakeStick(1);
  Script({At(1, "press", 250, 600), At(2, "move", 300, 600), At(6, "release", 300, 600)});
  Steps(3);
  const double steering = player->xStickRatio;
  ASSERT_GT(steering, 0.5);

  // A pause (the finger lifts during it) and back: the stick is re-centred, and for 10 frames
  // nothing reaches the character.
  GameStateSet("paused");
  Steps(5);
  GameStateSet("running");
  for (int i = 0; i < 10; i++) {
    Step();
    EXPECT_EQ(player->xStickRatio, steering) << "ignored frame " << i;
  }
  Step();
  EXPECT_EQ(player->xStickRatio, 0);

  // Without control the ratios hold, but the stick's value still follows.
  player->noControlFor = 5;
  t.used = true;
  t.length = kUsable / 2;
  Step();
  EXPECT_EQ(player->xStickRatio, 0);
  EXPECT_NEAR(player->stickValue, 0.5, 1e-9);
}

TEST_F(ThumbstickTest, DrawsBaseAndKnobOnTheGuiUnlessHidden) {
  Thumbstick& t = MakeStick(1);
  Script({At(1, "press", 250, 600), At(2, "move", 250, 580)});
  Steps(2);
  auto spritesDrawn = [&] {
    std::vector<DrawCmd> out;
    bool gui = false;
    for (const DrawCmd& d : w.draw.commands()) {
      if (d.type == DrawCmd::Gui) gui = true;
      // Only the stick's own sprites: the HUD draws on the GUI too.
      const bool stick =
          d.id == w.sprites.Find("sprite_controller_bg") || d.id == w.sprites.Find("sprite_controller_indicator");
      if (gui && d.type == DrawCmd::Sprite && stick) out.push_back(d);
    }
    return out;
  };
  auto drawn = spritesDrawn();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].id, w.sprites.Find("sprite_controller_bg"));
  EXPECT_FLOAT_EQ(drawn[0].f[1], 250 * kGui);
  EXPECT_FLOAT_EQ(drawn[0].f[3], 0.9f);
  EXPECT_FLOAT_EQ(drawn[0].alpha, 0.2f);
  EXPECT_EQ(drawn[1].id, w.sprites.Find("sprite_controller_indicator"));
  EXPECT_FLOAT_EQ(drawn[1].f[2], float(600 * kGui - 20 * kGui)) << "the knob sits up by the finger's travel";

  t.cfgVisible = false;
  RunFrames(1);
  EXPECT_TRUE(spritesDrawn().empty());

  t.hide = true;
  RunFrames(3);
  EXPECT_NEAR(t.alpha, 0.05, 1e-9);
  RunFrames(2);
  EXPECT_EQ(w.count<Thumbstick>(), 0) << "a hidden stick fades out and goes";
}

}  // namespace
