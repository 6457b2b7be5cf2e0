/*
 * Follows a hugger from its nest to the player's head and off again: a player above the nest sets
 * it off, it turns, tenses, leaps, latches on and is shaken off by flying. Hold both places the
 * player and runs the frames, so each call goes on from the state the last one left. Nest and
 * hugger refer to each other by handle, and the last test checks how that tie is undone when the
 * nest goes first.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/sprites.h"
#include "gameplay/collision/collision_scene.h"
#include "gameplay/enemies/hugger.h"
#include "gameplay/player/faces.h"
#include "gameplay/player/held_items.h"
#include "gameplay/world/knockback.h"
#include "gameplay/world/rocks.h"

namespace {

class HuggerTest : public CollisionScene {
 protected:
  void SetUp() override {
    CollisionScene::SetUp();
    // 1500 below the centre, out of the way: a nest is set off by a player above it, so the leap
    // waits until a test calls Hold.
    player = MakePlayer(cx, cy + 1500);
  }
  // Holds the player at (px, py) for n frames; `moving` gives it a speed, as flying about does.
  void Hold(double px, double py, int n, bool moving = false) {
    HoldPlayer(*player, px, py, n, [&](int) {
      if (moving) player->xSpd = 2;
    });
  }
  // Good only until the leap, when the nest's handle becomes noone; the tests fetch the hugger
  // before that and keep it.
  Hugger* HuggerOf(const HuggerNest& n) { return w.get<Hugger>(n.hugger); }

  Player* player = nullptr;
};

TEST_F(HuggerTest, EachCallPassesTheAnglesOneLinkDown) {
  Hugger* h = Make<Hugger>(cx, cy);
  h->angles = {10, 20, 30, 40, 50};
  HuggerUpdateAngles(*h, 99);
  // The new angle lands in the first two links at once; 20, 30 and 40 each move one down, while 10
  // is overwritten and 50 drops off the end.
  EXPECT_EQ(h->angles, (std::array<double, 5>{99, 99, 20, 30, 40}));
  HuggerUpdateAngles(*h, 5);
  EXPECT_EQ(h->angles, (std::array<double, 5>{5, 5, 99, 20, 30}));
}

TEST_F(HuggerTest, ThePlayerAboveTheNestSetsOffTurnTensionAndLeap) {
  HuggerNest* nest = Make<HuggerNest>(cx, cy);
  Hugger* h = HuggerOf(*nest);
  ASSERT_NE(h, nullptr);
  EXPECT_TRUE(w.exists(nest->rock));
  // Above and a little to the side (about 11 degrees off straight up), within 512.
  Hold(cx + 80, cy - 400, 2);
  EXPECT_TRUE(nest->State("end")) << "armed and done in the same step";
  EXPECT_EQ(h->target, player->handle());
  // -1 means not seen yet, so each keeps the first frame of its event and the gaps between them
  // can be checked exactly.
  int armedAt = -1, attackAt = -1, leftAt = -1;
  double fastest = 0, lastSpd = 0;
  for (int i = 0; i < 40; i++) {
    Hold(cx + 80, cy - 400, 1);
    if (armedAt < 0 && h->State("armed")) armedAt = i;
    if (attackAt < 0 && h->State("attack")) attackAt = i;
    if (leftAt < 0 && !h->attached) leftAt = i;
    if (h->State("attack")) fastest = std::max(fastest, h->spd), lastSpd = h->spd;
    if (h->State("hooked")) break;
  }
  ASSERT_GE(armedAt, 0);
  EXPECT_LE(std::fabs(h->lookAngle), 15);
  EXPECT_EQ(attackAt - armedAt, 10) << "tense until its state time passes 10 (it counted 1 in the frame it tensed)";
  EXPECT_EQ(leftAt - attackAt, 7) << "leaves the nest at state time 7";
  EXPECT_EQ(fastest, 15);
  // The loop stops at the latch, which may come before the hugger has slowed; without a latch its
  // last leaping speed must be 10.
  EXPECT_TRUE(h->State("hooked") || lastSpd == 10) << "slowing to 10";
  EXPECT_EQ(nest->hugger, noone) << "the nest lets it go";
}

TEST_F(HuggerTest, ALatchedHuggerEmptiesTheHandsAndOnly180StepsOfFlyingShakeItOff) {
  HuggerNest* nest = Make<HuggerNest>(cx, cy);
  Hugger* h = HuggerOf(*nest);
  const Handle hh = h->handle();
  Hold(cx, cy - 300, 60);
  ASSERT_TRUE(h->State("hooked")) << "it reached the head";
  EXPECT_EQ(player->itemId, "itemEmptyHands");
  EXPECT_EQ(h->hookedTo, player->handle());

  Hold(cx, cy - 300, 200);  // hovering still
  // Still at the full 180 after 200 frames: the time runs down only while the player moves.
  EXPECT_EQ(h->hugTime, 180);
  EXPECT_TRUE(h->State("hooked"));
  EXPECT_EQ(player->itemId, "itemEmptyHands");

  Hold(cx, cy - 300, 179, true);
  EXPECT_TRUE(h->State("hooked")) << "one step short";
  Hold(cx, cy - 300, 1, true);
  EXPECT_TRUE(h->State("end"));
  EXPECT_EQ(h->hookedTo, noone);
  EXPECT_EQ(player->itemId, "itemHandsDown");
  // Each timer below has counted down the frame that set it.
  EXPECT_DOUBLE_EQ(player->emotion.time, 179) << "the hug face for 180";
  EXPECT_EQ(player->facePaint, sprite_find("sprite_facepaint_hugger"));
  EXPECT_DOUBLE_EQ(player->facePaintTime, 299) << "the paint for 300";
  EXPECT_DOUBLE_EQ(h->destroyIn, 119) << "removed 120 frames after letting go";
  // With the frame that set the timer these 119 make up the 120; the hugger is gone after them,
  // hence the check by handle.
  Hold(cx, cy - 300, 119);
  EXPECT_FALSE(w.exists(hh));
}

TEST_F(HuggerTest, ANestRemovedInTheEditorTakesRockAndHuggerInPlayItLeavesThemAndTheHuggerFalls) {
  HuggerNest* edited = Make<HuggerNest>(cx - 300, cy);
  edited->inEdit = true;
  // Copied first, since the nest cannot be asked once it is destroyed.
  const Handle er = edited->rock, eh = edited->hugger;
  w.destroy(edited);
  EXPECT_FALSE(w.exists(er));
  EXPECT_FALSE(w.exists(eh));

  HuggerNest* nest = Make<HuggerNest>(cx + 300, cy);
  const Handle r = nest->rock;
  Hugger* h = HuggerOf(*nest);
  const Handle hh = h->handle();
  Hold(cx + 300, cy - 300, 2);  // the hugger has its target and is turning, still in the nest
  ASSERT_TRUE(h->attached);
  w.destroy(nest);
  EXPECT_TRUE(w.exists(r));
  ASSERT_TRUE(w.exists(hh));
  EXPECT_FALSE(h->attached);
  EXPECT_EQ(h->nest, noone);
  EXPECT_TRUE(h->State("end"));
  Hold(cx + 300, cy - 300, 130);  // it falls and goes, reading nothing of the nest
  EXPECT_FALSE(w.exists(hh));
}

}  // namespace
