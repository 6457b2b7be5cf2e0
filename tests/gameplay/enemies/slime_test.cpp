/*
 * Puts the player at set distances from one slime for set numbers of frames, then checks what the
 * slime became. The main test walks a table: Fresh swaps in a new sleeping slime, the row's act
 * moves the player or fires a shot, and the state, danger flag, mask and charActItem are compared.
 * The other tests measure the back layer's size, the spacing of hurts and the death.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/sprites.h"
#include "gameplay/collision/collision_scene.h"
#include "gameplay/enemies/slime.h"
#include "gameplay/items/properties.h"
#include "foundation/stats.h"
#include "gameplay/world/action_zones.h"
#include "gameplay/world/damage.h"
#include "gameplay/world/rocks.h"

namespace {

// A slime in test play with the player held where each case puts it, the collision pass running every
// frame.
class SlimeTest : public CollisionScene {
 public:
  void SetUp() override {
    CollisionScene::SetUp();
    slime = Make<Slime>(cx, cy);
    player = MakePlayer(cx, cy + 1000);
    PropSet(player, PROP_MAX_HP, 50);
    player->wpnItem = "itemHandsDown";  // a fight draws no gun, so no shot startles the slime
  }
  // Keeps the player at (px, py) for n frames (the danger contact sets it back and knocks it).
  void Hold(double px, double py, int n, const std::function<void(int)>& each = {}) {
    HoldPlayer(*player, px, py, n, {}, each);
  }
  // A new sleeping slime, and the player free of any fight.
  void Fresh() {
    if (slime) w.destroy(slime);
    RunFrames(1);
    // An earlier row may have left another time scale, so it goes back to 1 here; the new slime
    // comes last and has run no frame when the row acts.
    SetSpd(1);
    CharLeaveActZone(*player);
    player->god = 0;
    slime = Make<Slime>(cx, cy);
  }
  void SetSpd(double s) {
    the<Game>().spd = s;
    // The target is set too, or the scale would ease away from s during the frames that follow.
    the<Game>().targetSpd = s;
  }
  // Any mask but the attack sprite reads as "rest".
  std::string Mask() const { return slime->mask_index == sprite_find("sprite_trap_slime_attack") ? "attack" : "rest"; }

  Slime* slime = nullptr;
  Player* player = nullptr;
};

struct SlimeCase {
  const char* name;
  std::function<void(SlimeTest&)> act;
  const char* state;
  bool danger;
  const char* mask;
  const char* charActItem;
};

TEST_F(SlimeTest, EventsMoveItThroughItsStates) {
  const std::vector<SlimeCase> cases = {
      {"asleep while the player is far", [](SlimeTest& t) { t.Hold(cx, cy + 700, 40); }, "idle", false, "rest",
       "none"},
      {"a fly-by at 300 wakes it: dangerous, swelling, not yet a fight",
       [](SlimeTest& t) { t.Hold(cx + 300, cy, 20); }, "combat", true, "attack", "none"},
      {"awake 30 units of state time, it becomes a fight", [](SlimeTest& t) { t.Hold(cx + 300, cy, 45); }, "combat",
       true, "attack", "weapon"},
      {"a shot while asleep startles it: hit at once",
       [](SlimeTest& t) {
         // Two frames, because a new object sits out its first: the slime has then run a step
         // asleep before the shot.
         t.Hold(cx, cy + 700, 2);
         t.slime->HitByProjectile(*t.player, 1, 1);
       },
       "hit", false, "rest", "none"},
      {"hit turns to attack once 2 units of state time have passed",
       [](SlimeTest& t) {
         t.Hold(cx, cy + 700, 2);
         t.slime->HitByProjectile(*t.player, 1, 1);
         t.Hold(cx, cy + 700, 5);
       },
       "attack", true, "attack", "none"},
      {"the player gone: it calms once 60 have passed",
       [](SlimeTest& t) {
         t.Hold(cx + 300, cy, 10);
         // At scale 1 these 120 frames carry the state time past 30, where the fight starts, and
         // then past 60, where it calms. That is why the row ends idle yet still expects "weapon".
         t.Hold(cx, cy + 1500, 120);
       },
       "idle", false, "rest", "weapon"},
      {"the player still near after 60: it stays awake",
       [](SlimeTest& t) {
         t.Hold(cx + 300, cy, 10);
         t.Hold(cx + 340, cy, 120);
       },
       "combat", true, "attack", "weapon"},
      {"at a time scale that skips 30 exactly it never becomes a fight",
       [](SlimeTest& t) {
         // State time grows by 0.7 a frame, so it goes from 29.4 to 30.1 and never equals 30. The
         // 70 frames add up to 49, short of the 60 where it might calm.
         t.SetSpd(0.7);
         t.Hold(cx + 300, cy, 70);
       },
       "combat", true, "attack", "none"},
  };
  for (const SlimeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    c.act(*this);
    EXPECT_EQ(slime->State(), StateValue(c.state));
    EXPECT_EQ(slime->isDanger, c.danger);
    EXPECT_EQ(Mask(), c.mask);
    EXPECT_EQ(slime->charActItem, c.charActItem);
  }
}

TEST_F(SlimeTest, ItsBackLayerSwellsAwakeAndShrinksAsleep) {
  // From 0.1 up to 1 is nine steps of 0.1, so 12 frames leave a little room for waking.
  Hold(cx + 300, cy, 12);
  EXPECT_DOUBLE_EQ(slime->backScale, 1) << "toward 1 by 0.1 a step";
  Hold(cx, cy + 1500, 120);
  ASSERT_TRUE(slime->State("idle"));
  Hold(cx, cy + 1500, 10);
  EXPECT_DOUBLE_EQ(slime->backScale, 0.1) << "back toward 0.1";
}

TEST_F(SlimeTest, AnAwakeSlimeHurtsOncePer30FramesAndASleepingOneNever) {
  const Object& head = Head(*player);
  const double dy = player->y - head.y;  // the head sits above the body
  std::vector<int> hurts;
  double hp = Prop(player, PROP_HP);
  // Lowering the body by dy puts the head right on the slime.
  Hold(cx, cy + dy, 1);
  EXPECT_EQ(Prop(player, PROP_HP), hp) << "the first touch only arms a sleeping slime";
  EXPECT_FALSE(slime->State("idle"));
  Hold(cx, cy + dy, 120, [&](int i) {
    player->god = 0;  // so only the slime's own pause spaces the hurts
    if (Prop(player, PROP_HP) < hp) hurts.push_back(i);
    hp = Prop(player, PROP_HP);
  });
  ASSERT_GE(hurts.size(), 3u);
  for (size_t i = 1; i < hurts.size(); i++) EXPECT_GE(hurts[i] - hurts[i - 1], 30) << "hurt " << i;
  // Five hurts at least 30 apart would span 120 frames, but the 120 samples span only 119.
  EXPECT_LE(hurts.size(), 4u);
  EXPECT_EQ(slime->charActItem, "weapon") << "hurting the player made it a fight";
}

TEST_F(SlimeTest, ItDiesWithoutAKillOrAGem) {
  PropSet(slime, PROP_HP, 1);
  const double kills = Stat("kills");
  // The handle can still be asked about after the removal, when the slime pointer no longer may be
  // used.
  const Handle h = slime->handle();
  ObjectDamage(*slime, 1);
  EXPECT_TRUE(slime->dead);
  RunFrames(12);
  EXPECT_FALSE(w.exists(h));
  EXPECT_EQ(Stat("kills"), kills);
  EXPECT_EQ(w.count<Gem>(), 0);
}

}  // namespace
