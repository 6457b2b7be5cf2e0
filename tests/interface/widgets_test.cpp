/*
 * Checks the menu buttons and the controls cards frame by frame: how they pop in and bump, what
 * they draw, how large their boxes are and how the demo stick on a card moves. Widgets are created
 * straight into the world of a started game, and their public fields are read after each
 * RunFrames. Cards also depend on whether a PhoneInterface exists, so tests that make one destroy
 * it before the next case. The timelines count from the frame after creation, which makes the
 * number of frames run before each check part of the test.
 */
#include "interface/widgets.h"

#include <gtest/gtest.h>

#include <vector>

#include "interface/phone_interface.h"
#include "interface/ui_fixture.h"

namespace {

using WidgetsTest = UiTest;

TEST_F(WidgetsTest, PopInAndTapBumpTimeline) {
  Button* b = w.create<Button>(300, -1000);
  Button* big = w.create<Button>(600, -1000);
  big->scaleTarget = 1.2;
  std::vector<double> scales, bigScales;
  for (int i = 0; i < 12; i++) {
    // Index i holds the scale after frame i + 1.
    RunFrames(1);
    scales.push_back(b->finalScale);
    bigScales.push_back(big->finalScale);
    // The box is whole from the first end step, whatever the scale.
    EXPECT_DOUBLE_EQ(big->right - big->left, 140);
    EXPECT_DOUBLE_EQ(big->bottom - big->top, 140);
  }
  EXPECT_DOUBLE_EQ(scales[0], 0.1);
  EXPECT_LT(scales[8], 1);
  // Compared exactly: adding 0.1 ten times in doubles ends just below 1, so the scale has to land
  // on its target itself.
  EXPECT_EQ(scales[9], 1);  // the tenth frame
  EXPECT_LT(bigScales[10], 1.2);
  EXPECT_EQ(bigScales[11], 1.2);

  // A tap's bump shows whole in the next end step and is gone after 6 (0.05 a frame); a card's 0.1 after 5.
  ControlsSelect* card = w.create<ControlsSelect>(900, -1000);
  // Long enough for the card to finish popping in, so that cardRest below is a settled scale and
  // the differences are the bump alone.
  RunFrames(20);
  b->scaleBump = b->actScaleBump;
  card->scaleBump = card->actScaleBump;
  const double cardRest = card->scale;
  std::vector<double> bumps, cardBumps;
  for (int i = 0; i < 8; i++) {
    RunFrames(1);
    bumps.push_back(b->finalScale - 1);
    cardBumps.push_back(card->finalScale - cardRest);
  }
  EXPECT_NEAR(bumps[0], 0.3, 1e-9);
  EXPECT_NEAR(bumps[1], 0.25, 1e-9);
  // 0.3 - 5 * 0.05 leaves 0.05 here, and the next frame takes the last of it.
  EXPECT_GT(bumps[5], 0);
  EXPECT_EQ(bumps[6], 0);
  EXPECT_NEAR(cardBumps[0], 0.1, 1e-9);
  EXPECT_GT(cardBumps[4], 0);
  // A tolerance, because subtracting cardRest can leave a rounding error where the bump is 0.
  EXPECT_NEAR(cardBumps[5], 0, 1e-12);
}

TEST_F(WidgetsTest, ButtonLook) {
  struct Case {
    bool isOn, withSprite;
    int fill;  // the square's colour, or the sprite's tint
  };
  const std::vector<Case> cases = {
      {false, false, 16777215}, {true, false, 65535}, {false, true, 8421504}, {true, true, 16777215}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "on " << c.isOn << " sprite " << c.withSprite);
    Button* b = w.create<Button>(600, -1000);
    b->isOn = c.isOn;
    if (c.withSprite) b->sprite_index = sprite_find("sprite_ui_icon_sound");
    RunFrames(2);
    int filled = 0, outlined = 0, sprites = 0;
    for (const DrawCmd& d : w.draw.commands()) {
      // Left and bottom edges pick out this button's own rectangles; the flag tells an outline
      // from a fill. A wrong colour counts as not drawn, so each total checks presence and colour
      // together.
      if (d.type == DrawCmd::Rect && d.f[0] == b->left && d.f[3] == b->bottom) {
        if (d.flag)
          outlined += d.color == 8421504;
        else
          filled += d.color == c.fill;
      }
      if (d.type == DrawCmd::Sprite && d.id == b->sprite_index) sprites += d.color == c.fill;
    }
    EXPECT_EQ(filled, c.withSprite ? 0 : 1);
    EXPECT_EQ(outlined, c.withSprite ? 0 : 1);
    EXPECT_EQ(sprites, c.withSprite ? 1 : 0);
    // The next case's button stands on the same spot, and a leftover one would be counted with it.
    w.destroy(b);
  }
}

TEST_F(WidgetsTest, ControlsCardBoxes) {
  struct Case {
    bool onPhone, chosen;
    double width, height;
  };
  // The full card is 256 by 496 and a phone shows it at 0.4375 of that: 112 by 217. Being chosen
  // adds 16 by 31 in both places, a sixteenth of the full size.
  const std::vector<Case> cases = {
      {true, false, 112, 217}, {true, true, 128, 248}, {false, false, 256, 496}, {false, true, 272, 527}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "phone " << c.onPhone << " chosen " << c.chosen);
    PhoneInterface* phone = c.onPhone ? w.create<PhoneInterface>(0, 0) : nullptr;
    ControlsSelect* card = w.create<ControlsSelect>(600, -1000);
    card->isOn = c.chosen;
    RunFrames(3);
    EXPECT_NEAR(card->right - card->left, c.width, 1e-9);
    EXPECT_NEAR(card->bottom - card->top, c.height, 1e-9);
    w.destroy(card);
    if (phone) w.destroy(phone);
  }
}

TEST_F(WidgetsTest, DemoStickStaysOnItsCard) {
  for (bool onPhone : {false, true}) {
    PhoneInterface* phone = onPhone ? w.create<PhoneInterface>(0, 0) : nullptr;
    std::vector<ControlsSelect*> cards;
    for (int t = 0; t < 3; t++) {
      cards.push_back(w.create<ControlsSelect>(300 + 300 * t, -1000));
      cards.back()->value.number = t;
    }
    std::vector<bool> moved(3, false), reversed(3, false);
    // The bounds are asserted on every frame, while moving and turning back need to happen just
    // once in the long run.
    for (int f = 0; f < 3000; f++) {
      RunFrames(1);
      for (int t = 0; t < 3; t++) {
        const ControlsSelect& c = *cards[size_t(t)];
        // The margins are fixed while the card shrinks on a phone: a 112 wide card leaves the
        // stick 112 - 2 * 40 = 32 units across.
        ASSERT_GE(c.xStick, c.left + 40) << t;
        ASSERT_LE(c.xStick, c.right - 40) << t;
        ASSERT_GE(c.yStick, c.top + 60) << t;
        ASSERT_LE(c.yStick, c.bottom - 60) << t;
        moved[size_t(t)] = moved[size_t(t)] || c.xStick != c.x;
        reversed[size_t(t)] = reversed[size_t(t)] || c.angleDir < 0;
      }
    }
    // Type 0 circles in place; the other two move their stick about; every type turns back at times.
    EXPECT_FALSE(moved[0]);
    EXPECT_TRUE(moved[1]);
    EXPECT_TRUE(moved[2]);
    for (int t = 0; t < 3; t++) EXPECT_TRUE(reversed[size_t(t)]) << t;
    for (ControlsSelect* c : cards) w.destroy(c);
    if (phone) w.destroy(phone);
  }
}

TEST_F(WidgetsTest, DemoStickTravelsWithASlidingCard) {
  // A card sliding in with its menu: the placed stick keeps its spot on the card rather than being left
  // behind and pinned against the card's edge.
  ControlsSelect* card = w.create<ControlsSelect>(600, -2500);
  card->value.number = 1;
  RunFrames(1);  // the first jump
  const double dx = card->xStick - card->x, dy = card->yStick - card->y;
  // These 30 frames are the stick's 10 of holding and 20 of fading in, so only the card moves. A
  // stick left behind would lose 50 from dy each frame.
  for (int i = 0; i < 30; i++) {
    card->y += 50;
    RunFrames(1);
    ASSERT_DOUBLE_EQ(card->xStick - card->x, dx) << i;
    ASSERT_DOUBLE_EQ(card->yStick - card->y, dy) << i;
  }
}

TEST_F(WidgetsTest, PlacedStickDemoCycle) {
  ControlsSelect* card = w.create<ControlsSelect>(600, -1000);
  card->value.number = 1;
  // Frame 1: the stick jumps and vanishes, holds 10 frames, then fades in at 0.05 a frame.
  RunFrames(1);
  EXPECT_EQ(card->alpha, 0);
  EXPECT_EQ(card->stickFreeze, 10);
  RunFrames(10);
  EXPECT_EQ(card->alpha, 0);
  RunFrames(20);
  // Frame 31: 20 * 0.05 brings alpha to exactly 1.
  EXPECT_EQ(card->alpha, 1);
  RunFrames(20);
  EXPECT_EQ(card->stickDist, 1);
  const double angle = card->stickAngle;
  RunFrames(1);
  // The stick may circle either way, so only the size of the turn is checked.
  EXPECT_DOUBLE_EQ(std::abs(card->stickAngle - angle), 3);
}

}  // namespace
