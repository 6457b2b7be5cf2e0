#include "interface/score_widget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/world.h"
#include "foundation/achievements.h"
#include "foundation/camera.h"
#include "foundation/sounds.h"
#include "foundation/stats.h"
#include "gameplay/run/game.h"
#include "interface/pages.h"
#include "interface/phone_interface.h"
#include "interface/ui_fixture.h"

namespace {

// A score page made after a game over with the run's score and the best (the run already folded in).
class ScoreWidgetTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ClearField(GAME_WAITING);  // between runs: no HUD draws in the score font
  }
  ScoreWidget* ScorePage(double score, double best) {
    StatSet("score", score);
    the<Game>().stats[STATS_BEST].values["score"] = best;
    page = FrameCreate(FRAME_SCORE);
    page->y = page->ty = CameraMiddle();
    audio.Clear();
    return w.get<ScoreWidget>(page->items[0]);
  }
  // The texts drawn in the score font in the last frame.
  std::vector<std::string> ScoreTexts(int colour = c_white) {
    std::vector<std::string> out;
    for (const DrawCmd& c : w.draw.commands())
      if (c.type == DrawCmd::Text && c.id == font_score && c.color == colour) out.emplace_back(w.draw.text(c));
    return out;
  }
  bool StarDrawn() {
    for (const DrawCmd& c : w.draw.commands())
      if (c.type == DrawCmd::Sprite && c.id == sprite_find("sprite_icon_star")) return true;
    return false;
  }
  Frame* page = nullptr;
};

TEST_F(ScoreWidgetTest, TheCountUpTimeline) {
  struct Case {
    double score;
    int minFrames, maxFrames;  // until the count arrives, from the page coming up
    const char* shown;         // at the end
  };
  const Case cases[] = {
      {1200, 199, 201, "1200"},
      {0, 0, 0, "0000"},
      {7, 1, 2, "0007"},
      {12345, 2057, 2059, "12345"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    ScoreWidget* s = ScorePage(c.score, 20000);
    RunFrames(10);
    EXPECT_EQ(s->scoreCounter, 0) << "nothing counts before the page is shown";
    EXPECT_EQ(ScoreTexts(), std::vector<std::string>{"0000"});
    EXPECT_DOUBLE_EQ(s->scoreBounce, 0.3) << "the digits wait at 1.3";
    page->active = true;
    // The digits settle from 1.3 in the first steps; a pop is the bounce set back to 0.3 afterwards.
    int frames = 0;
    bool popped = false;
    while (s->scoreCounter != c.score && frames < 3000) {
      RunFrames(1);
      frames++;
      popped = popped || s->scoreBounce == 0.3;
    }
    EXPECT_GE(frames, c.minFrames);
    EXPECT_LE(frames, c.maxFrames);
    for (int i = 0; i < 6; i++) {
      RunFrames(1);
      popped = popped || s->scoreBounce == 0.3;
    }
    EXPECT_EQ(ScoreTexts(), std::vector<std::string>{c.shown});
    const size_t ticks = audio.Starts(sound_count_tick).size();
    if (c.score == 0) {
      EXPECT_EQ(ticks, 0u) << "a score of 0 never ticks";
      EXPECT_FALSE(popped) << "and never pops";
    } else {
      EXPECT_GT(ticks, 0u);
      EXPECT_LE(ticks, size_t(frames / 10 + 1)) << "the mixer keeps the ticks 10 frames apart";
      EXPECT_TRUE(popped) << "the digits pop when the count arrives";
    }
    w.destroy(page);
  }
}

TEST_F(ScoreWidgetTest, TheStarComesOnANewBestAndOnATie) {
  struct Case {
    const char* name;
    double score, best;
    bool star;
  };
  const Case cases[] = {
      {"a new best", 900, 900, true},
      {"a tie with the best", 900, 900, true},
      {"below the best", 900, 1000, false},
      {"nothing at all, best 0", 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScoreWidget* s = ScorePage(c.score, c.best);
    EXPECT_EQ(s->newBest, c.star);
    RunFrames(2);
    EXPECT_EQ(StarDrawn(), c.star) << "shown at scale 1 before the page comes up";
    page->active = true;
    RunFrames(2);  // the page passes its flag on in its step, and the widget acts in the same frame
    const uint64_t entrance = w.frame - 2;
    if (c.star) {
      EXPECT_NEAR(s->starScale, 4 - 2 * 0.15, 1e-9) << "in from 4, shrinking 0.15 a drawn frame";
      RunFrames(30);
      EXPECT_EQ(s->starScale, 1);
      EXPECT_EQ(audio.Starts(sound_hit), std::vector<uint64_t>{entrance + 18}) << "the hit 18 frames after";
    } else {
      RunFrames(30);
      EXPECT_FALSE(StarDrawn());
      EXPECT_TRUE(audio.Starts(sound_hit).empty());
    }
    w.destroy(page);
  }
}

TEST_F(ScoreWidgetTest, TheRankReachesOnlyAWidgetThatExists) {
  ScoreWidget* s = ScorePage(500, 500);
  page->active = true;
  RunFrames(2);
  EXPECT_TRUE(ScoreTexts(52479).empty()) << "no rank known";
  GpsRankUpdate(7);
  RunFrames(1);
  EXPECT_EQ(s->scoreRank, 7);
  EXPECT_EQ(ScoreTexts(52479), std::vector<std::string>{"#7"});

  FrameDisable(*page);  // the player turned the page
  GpsRankUpdate(3);     // the answer comes late
  w.destroy(page);
  ScoreWidget* next = ScorePage(500, 500);
  RunFrames(2);
  EXPECT_EQ(next->scoreRank, 0) << "a new widget starts without a rank";
  EXPECT_TRUE(ScoreTexts(52479).empty());
}

TEST_F(ScoreWidgetTest, ATapOnThePlateIsTakenATapBesideItTurnsThePage) {
  GameStateSet("running");
  GameOver();
  PhoneInterface* phone = w.first<PhoneInterface>();
  ASSERT_NE(phone, nullptr);
  for (int i = 0; i < 400 && (!phone->ready || the<Game>().ignoreInput > 0 || phone->frame < 0); i++) RunFrames(1);
  RunFrames(60);  // the page settles on its slot
  ASSERT_EQ(phone->frame, 0);
  ScoreWidget* s = w.first<ScoreWidget>();
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->interactive);
  Tap(s->x, s->y);
  EndInput();
  EXPECT_EQ(phone->frame, 0) << "the plate keeps the tap";
  Tap(s->x, s->y - 400);
  EndInput();
  EXPECT_EQ(phone->frame, 1) << "the score page takes no other tap for itself";
}

}  // namespace
