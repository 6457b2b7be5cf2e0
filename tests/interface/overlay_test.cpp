#include "interface/overlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/world.h"
#include "interface/ui_fixture.h"

namespace {

class OverlayTest : public UiTest {
 protected:
  // The cover's draw call in the last frame, if any.
  const DrawCmd* Cover() {
    const int white = sprite_find("sprite_white_64");
    for (const DrawCmd& d : w.draw.commands())
      if (d.type == DrawCmd::Sprite && d.id == white && d.color == 4266560) return &d;
    return nullptr;
  }
  // Frames until the overlay's alpha reaches target, at most limit.
  int FramesUntil(double target, int limit) {
    for (int n = 1; n <= limit; n++) {
      RunFrames(1);
      if (std::abs(the<Overlay>().alpha - target) < 1e-9) return n;
    }
    return -1;
  }
};

TEST_F(OverlayTest, FadeTimeline) {
  Overlay& o = the<Overlay>();
  EXPECT_EQ(o.depth, -65);
  RunFrames(5);
  EXPECT_EQ(o.alpha, 0);
  EXPECT_EQ(Cover(), nullptr);  // nothing dims it, so it never draws

  GameDim(true);
  RunFrames(1);
  EXPECT_NEAR(o.alpha, 0.03, 1e-9);
  const DrawCmd* cover = Cover();
  ASSERT_NE(cover, nullptr);
  EXPECT_NEAR(cover->alpha, 0.03, 1e-6);
  EXPECT_NEAR(cover->f[1], w.view.x, 1e-3);
  EXPECT_NEAR(cover->f[2], w.view.y, 1e-3);
  EXPECT_NEAR(cover->f[3], w.view.w / 64 + 1, 1e-3);  // the whole view and 64 to spare
  EXPECT_NEAR(cover->f[4], w.view.h / 64 + 1, 1e-3);
  EXPECT_EQ(FramesUntil(0.7, 100), 23);  // 24 frames in all, stopping at alphaMax
  RunFrames(10);
  EXPECT_NEAR(o.alpha, 0.7, 1e-9);

  GameDim(false);
  EXPECT_EQ(FramesUntil(0, 100), 14);
  EXPECT_EQ(Cover(), nullptr);
}

TEST_F(OverlayTest, ProgressBarRisesCompletesForThirtyFramesThenLeaves) {
  ProgressBar* bar = w.create<ProgressBar>(0, 0);
  bar->item = "download";
  bar->title = "Loading";
  bar->progress = 40;
  RunFrames(60);
  EXPECT_NEAR(bar->yOff, -96, 1);
  EXPECT_NEAR(bar->y, w.view.y + w.view.h - 96, 1);
  auto texts = [&] {
    std::vector<std::string> out;
    for (const DrawCmd& d : w.draw.commands())
      if (d.type == DrawCmd::Text) out.emplace_back(w.draw.text(d));
    return out;
  };
  EXPECT_NE(std::find(texts().begin(), texts().end(), "40%"), texts().end());

  bar->progress = 100;
  const Handle h = bar->handle();
  for (int f = 1; f <= 30; f++) {
    RunFrames(1);
    EXPECT_TRUE(bar->completed);
    const std::vector<std::string> shown = texts();
    EXPECT_NE(std::find(shown.begin(), shown.end(), "COMPLETED"), shown.end()) << f;
    EXPECT_EQ(bar->hide, f == 30) << f;
  }
  int frames = 0;
  while (w.exists(h) && frames < 200) {
    RunFrames(1);
    frames++;
  }
  EXPECT_FALSE(w.exists(h));  // the easing never reaches home; the bar still goes once out of view
  EXPECT_LT(frames, 60);
}

TEST_F(OverlayTest, ABarWithNothingToReportDrawsNothing) {
  ProgressBar* bar = w.create<ProgressBar>(0, 0);
  bar->title = "Loading";
  RunFrames(2);
  for (const DrawCmd& d : w.draw.commands()) EXPECT_NE(w.draw.text(d), "Loading");
}

TEST_F(OverlayTest, TransitionChangesRoomOnceItsDelayHasRunOut) {
  struct Case {
    bool steamCheck;
    int steamWait;
    int endSteps;  // until the room change
  };
  // The store is never ready here: a transition that waits for it goes when its wait runs out.
  for (const Case& c : std::vector<Case>{{false, 0, 4}, {true, 5, 8}}) {
    SCOPED_TRACE(c.steamCheck);
    if (!c.steamCheck) {
      EXPECT_FALSE(w.restartRequested());
    }
    Transition* t = RoomTransition(rm_game, 3);
    ASSERT_NE(t, nullptr);
    t->steamCheck = c.steamCheck;
    t->steamWait = c.steamWait;
    EXPECT_EQ(t->roomFrom, rm_game);
    int steps = 0;
    while (!t->hide && steps < 50) {
      t->EndStep();
      steps++;
    }
    EXPECT_EQ(steps, c.endSteps);
    EXPECT_TRUE(w.restartRequested());
    EXPECT_EQ(t->frozenFor, 5);
    // Leaving: five frozen steps of growth, then it shrinks and fades and is gone.
    const Handle h = t->handle();
    for (int i = 0; i < 60 && w.exists(h); i++) t->EndStep();
    EXPECT_FALSE(w.exists(h));
  }
}

TEST_F(OverlayTest, ARoomThatIsNotTheGameIsRefused) {
  EXPECT_FALSE(room_goto(3));
  EXPECT_FALSE(w.restartRequested());
  EXPECT_TRUE(Logged("room_goto: no room 3"));
}

}  // namespace
