/*
 * Drives snack bars through Snack() and the SnacksHide calls, then judges them by two things: the
 * timers on the bar object and the draw commands of the last frame. A bar counts down in frames,
 * sets hide, slides out and is then destroyed, so the tests keep a handle wherever a bar may
 * vanish. Bars also affect each other: making a new one pushes the older one back in depth and
 * cuts its remaining time to 8 frames, unless it is already leaving. Frame counts are exact and
 * add up across a test, so adding a RunFrames call shifts each later check.
 */
#include "interface/snack_bar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/world.h"
#include "gameplay/run/game.h"
#include "interface/ui_fixture.h"

namespace {

class SnackBarTest : public UiTest {
 protected:
  // The amber texts drawn in the GUI layer of the last frame, in drawing order.
  std::vector<std::string> SnackTexts() {
    std::vector<std::string> out;
    // Commands before the Gui marker belong to the world, so the flag keeps amber world text out
    // of the result.
    bool gui = false;
    for (const DrawCmd& c : w.draw.commands()) {
      if (c.type == DrawCmd::Gui) gui = true;
      if (gui && c.type == DrawCmd::Text && c.color == 52479) out.emplace_back(w.draw.text(c));
    }
    return out;
  }
  const DrawCmd* GuiText(const std::string& text) {
    bool gui = false;
    for (const DrawCmd& c : w.draw.commands()) {
      if (c.type == DrawCmd::Gui) gui = true;
      // The pointer leads into the frame's command list, so callers read it before they run
      // another frame.
      if (gui && c.type == DrawCmd::Text && w.draw.text(c) == text) return &c;
    }
    return nullptr;
  }
  int Bands() {
    int n = 0;
    // Matches the exact top and bottom edges, 120 units apart, so a band partly slid away or of
    // another height would not be counted.
    for (const DrawCmd& c : w.draw.commands())
      n += c.type == DrawCmd::Rect && c.color == c_black && c.f[1] == w.guiHeight - 120 && c.f[3] == w.guiHeight;
    return n;
  }
};

TEST_F(SnackBarTest, OneSnackShowsItsAmberCapitalsInTheBandFor180FramesThenGoes) {
  SnackBar* bar = Snack("Can't afford this item.");
  const Handle h = bar->handle();
  EXPECT_EQ(bar->text, "CAN'T AFFORD THIS ITEM.");
  EXPECT_EQ(bar->turns, 0);
  EXPECT_EQ(bar->duration, 0);
  RunFrames(1);
  EXPECT_EQ(Bands(), 1);
  const DrawCmd* t = GuiText("CAN'T AFFORD THIS ITEM.");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->color, 52479);
  EXPECT_FLOAT_EQ(t->f[0], w.guiWidth / 2);
  EXPECT_FLOAT_EQ(t->f[1], w.guiHeight - 70);
  EXPECT_FLOAT_EQ(t->f[2], 0.7f);
  EXPECT_FLOAT_EQ(t->f[6], w.guiWidth - 120) << "wrapped at the GUI's width less 120, before scaling";

  // 1 + 178 = 179 frames have run after this, one short of the bar's life.
  RunFrames(178);
  EXPECT_FALSE(bar->hide) << "179 frames";
  RunFrames(1);
  EXPECT_TRUE(bar->hide) << "180 frames";
  int slide = 0;
  // The handle decides when the slide is over, since bar must not be read once the object is gone.
  // The limit of 30 ends the loop if the bar never leaves.
  while (w.exists(h) && slide < 30) {
    EXPECT_EQ(Bands(), 1);
    RunFrames(1);
    slide++;
  }
  EXPECT_FALSE(w.exists(h));
  EXPECT_GE(slide, 5);
  EXPECT_LE(slide, 12);
  EXPECT_EQ(Bands(), 0) << "gone at once";
}

TEST_F(SnackBarTest, ANewerSnackCoversTheOlderWhichLeaves8FramesLater) {
  SnackBar* first = Snack("first");
  RunFrames(30);
  // The first bar has 150 of its 180 frames left here; the newcomer cuts that to 8.
  SnackBar* second = Snack("second");
  EXPECT_GT(first->depth, second->depth) << "the newer one is drawn over";
  EXPECT_EQ(first->duration, 8);
  RunFrames(7);
  EXPECT_FALSE(first->hide);
  RunFrames(1);
  EXPECT_TRUE(first->hide);
  EXPECT_EQ(SnackTexts(), (std::vector<std::string>{"FIRST", "SECOND"})) << "the older one underneath";

  // The second lives its own 180 frames.
  RunFrames(171);
  // 7 + 1 + 171 = 179 frames since the second was made, so the next one is its last.
  EXPECT_FALSE(second->hide);
  RunFrames(1);
  EXPECT_TRUE(second->hide);

  // A snack while an older bar is already leaving leaves that bar's timers alone.
  const double depthBefore = second->depth, maxTimeBefore = second->maxTime;
  // Taken before the third bar is made, because Snack() itself is what would change them. Only the
  // depth may move, by 1, so that the new bar still covers the leaving one.
  const double durationBefore = second->duration;
  SnackBar* third = Snack("third");
  EXPECT_EQ(second->duration, durationBefore);
  EXPECT_EQ(second->maxTime, maxTimeBefore);
  EXPECT_EQ(second->depth, depthBefore + 1);
  EXPECT_FALSE(third->hide);
}

TEST_F(SnackBarTest, TimersRunInRealFramesWhileTheGameIsFrozenOrPaused) {
  GameStateSet("paused");
  the<Game>().spd = the<Game>().targetSpd = 0;
  SnackBar* bar = Snack("No ads available...");
  RunFrames(180);
  EXPECT_TRUE(bar->hide);
}

TEST_F(SnackBarTest, HidingByTypeAndByTurns) {
  struct Case {
    const char* name;
    void (*act)();
    bool infoLeaves, otherLeaves;
  };
  const Case cases[] = {
      {"by type: only its own type", [] { SnacksHideType("itemInfo"); }, true, false},
      {"turns are not kept: one call is enough", [] { SnacksHide(); }, true, true},
      {"all", [] { SnacksHide(true); }, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SnackBar* info = Snack("Item", -1, 3, "infoTitle");
    info->type = "itemInfo";
    // Both bars are made with 3 as the third argument, yet a single SnacksHide() must send them
    // away.
    SnackBar* other = Snack("other", -1, 3);
    // The second made the first leave 8 frames later; these calls come before that.
    c.act();
    EXPECT_EQ(info->hide, c.infoLeaves);
    EXPECT_EQ(other->hide, c.otherLeaves);
    SnacksHide(true);
    // Lets the slides finish, so the next case starts with no bars left to be counted or covered.
    RunFrames(40);
    EXPECT_EQ(w.count<SnackBar>(), 0);
  }
}

TEST_F(SnackBarTest, AWaitingBarStandsStillWhileAnOlderOneIsBusy) {
  SnackBar* older = Snack("older");
  // Set before the second bar exists, so that the 8 frames it brings run out on a bar that is not
  // ready.
  older->readyToHide = false;
  SnackBar* waiting = Snack("waiting");
  waiting->waitForOthers = true;
  RunFrames(100);
  EXPECT_FALSE(older->hide) << "the newer bar's 8 frames send away only a bar that is ready";
  EXPECT_EQ(waiting->maxTime, 180) << "its timers stand";
  // An explicit call hides even a bar that is not ready, unlike the timer above.
  SnacksHide();
  EXPECT_TRUE(older->hide);
  EXPECT_FALSE(waiting->hide) << "a waiting bar is not sent away by turns";
  RunFrames(1);
  EXPECT_FALSE(waiting->waitForOthers) << "the older one is leaving";
  // The wait ends and the countdown starts within the same frame: 180 becomes 179.
  EXPECT_EQ(waiting->maxTime, 179);
}

TEST_F(SnackBarTest, TheIconSlidesUpIntoTheBandMirrored) {
  const int icon = sprite_find("sprite_ui_gems");
  SnackBar* bar = Snack("gems", icon);
  bar->iconAngle = 10;  // drawn unturned, so the pivot's offset reads straight off
  RunFrames(120);
  const DrawCmd* sprite = nullptr;
  for (const DrawCmd& c : w.draw.commands())
    if (c.type == DrawCmd::Sprite && c.id == icon) sprite = &c;
  ASSERT_NE(sprite, nullptr);
  // f[3] and f[4] are the scales across and down; the negative one mirrors the icon.
  EXPECT_FLOAT_EQ(sprite->f[3], -0.9f);
  EXPECT_FLOAT_EQ(sprite->f[4], 0.9f);
  EXPECT_FLOAT_EQ(sprite->f[5], 0) << "10 short of its own angle";
  EXPECT_NEAR(bar->yoff, bar->height / 2 - 20, 0.01);
  // Its centre comes to rest 44 above the GUI's bottom, inside the band, 208 from the left.
  const double cx = 208, cy = w.guiHeight - 44;
  // The distance from the sprite's pivot to its centre at (64, 64). Mirroring turns the sideways
  // part round: with ox = 10 the pivot is drawn at 208 + 9 = 217, not at 199.
  const double ox = 64 - sprite_get_xoffset(icon), oy = 64 - sprite_get_yoffset(icon);
  EXPECT_NEAR(sprite->f[1], cx - (-0.9 * ox), 0.05);
  EXPECT_NEAR(sprite->f[2], cy - 0.9 * oy, 0.05);
}

}  // namespace
