/*
 * Sets off blasts and gas clouds in a small test world and checks whom they push, how hard, when
 * they sound and shake the view, and how long they last. Objects are placed around the blast
 * point, Boom runs, and the knockback fields are read straight away, without a frame passing. The
 * lifetime tests step frames instead and follow the explosion by its handle, since it goes away by
 * itself.
 */
#include "gameplay/effects/explosion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/sprites.h"
#include "foundation/camera.h"
#include "foundation/mixer.h"
#include "gameplay/player/player.h"
#include "gameplay/run/game.h"
#include "gameplay/world/object.h"
#include "support/world_fixture.h"

namespace {

class ExplosionTest : public WorldObjectTest {
 protected:
  Object* At(double x, double y, double weight = 10) {
    Object* o = Thawed(x, y);
    o->weight = weight;
    return o;
  }
  bool BlastQueued() {
    for (const auto& s : the<Mixer>().sfx)
      if (s && s->id == sound_blast) return true;
    return false;
  }
  double ViewMiddle() const { return w.view.y + w.view.h / 2; }
};

TEST_F(ExplosionTest, PushByDistanceAndWeight) {
  GameStateSet("running");  // the view shakes only during a run
  const double y = ViewMiddle();
  auto* player = w.create<Player>(600, y - 100);
  player->freezeFor = 0;
  player->weight = 5;
  Object* plain = At(700, y);
  Object* rock = At(600, y + 200, 30);
  Object* far = At(600, y + 300);
  Object* fixed = At(500, y);
  fixed->isStatic = true;
  Object* shot = At(650, y);
  shot->canBeKnocked = false;
  Object* gone = At(550, y);
  gone->active = false;
  // Only 50 from the centre, well inside the radius, so the hook is what must keep it still.
  Object* hung = At(600, y + 50);
  hung->hookedTo = fixed->handle();

  Explosion* e = Boom(600, y, 256);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->blastRadius, 256);
  EXPECT_TRUE(BlastQueued());
  EXPECT_EQ(the<Camera>().shake, 15);

  // The player and plain are both 100 away, and half the weight gives twice the speed: 10 at
  // weight 5, 5 at weight 10.
  EXPECT_EQ(player->kbSpd, 10);
  EXPECT_EQ(plain->kbSpd, 5);
  EXPECT_EQ(rock->kbSpd, 2);
  // The cast gives the braced list a single element type; a mix of Player* and Object* would not
  // deduce.
  for (Object* o : {static_cast<Object*>(player), plain, rock}) {
    EXPECT_EQ(o->kbSpdHold, 10);
    EXPECT_EQ(o->noControlFor, 10);
  }
  // Away from the blast, give or take 20 degrees.
  EXPECT_NEAR(plain->kbDir, 0, 20);
  EXPECT_NEAR(player->kbDir, 90, 20);
  EXPECT_NEAR(rock->kbDir, 270, 20);
  // Everything but the player is set spinning.
  EXPECT_EQ(std::abs(plain->angleSpd), 0.5);
  EXPECT_EQ(player->angleSpd, 0);
  for (Object* o : {far, fixed, shot, gone, hung}) EXPECT_EQ(o->kbSpd, 0);
}

TEST_F(ExplosionTest, FarFromTheViewItPushesInSilence) {
  GameStateSet("running");
  // Y grows downward, so this is 1000 above the view's top; with a radius of 256 even the blast's
  // lower edge stays 744 away.
  const double y = w.view.y - 1000;
  Object* o = At(600, y + 100);
  the<Camera>().shake = 0;
  EXPECT_NE(Boom(600, y, 256), nullptr);
  EXPECT_EQ(o->kbSpd, 5);
  EXPECT_FALSE(BlastQueued());
  EXPECT_EQ(the<Camera>().shake, 0);
}

TEST_F(ExplosionTest, NothingAfterTheGameOverOrInTheEditor) {
  for (const char* state : {"over", "editor"}) {
    SCOPED_TRACE(state);
    GameStateSet(state);
    Object* o = At(600, ViewMiddle() + 50);
    EXPECT_EQ(Boom(600, ViewMiddle(), 256), nullptr);
    EXPECT_EQ(o->kbSpd, 0);
    EXPECT_EQ(w.count<Explosion>(), 0);
    EXPECT_FALSE(BlastQueued());
  }
}

TEST_F(ExplosionTest, PopsHoldsThenGoesAndWaitsWhileTimeStands) {
  struct Case {
    const char* name;
    bool gas;
    int lifeFrames;  // frames until it is gone
  };
  // It settles at its size in its first step, holds it 20 steps (35 for gas), the last of which starts
  // the ending, and goes in the step after.
  for (const Case& c : std::vector<Case>{{"blast", false, 21}, {"gas cloud", true, 36}}) {
    SCOPED_TRACE(c.name);
    Explosion* e = c.gas ? CreateGasCloud(600, ViewMiddle()) : Boom(600, ViewMiddle(), 0);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->depth, -999);
    EXPECT_EQ(e->sprite_index, sprite_find(c.gas ? "sprite_anim_gass" : "sprite_anim_explosion"));
    const Handle h = e->handle();
    int frames = 0;
    // The handle is tested before each frame because the pointer is no use once the explosion is
    // gone; the cap of 100 ends the loop if it never goes.
    while (w.exists(h) && frames < 100) {
      RunFrames(1);
      frames++;
    }
    EXPECT_EQ(frames, c.lifeFrames);
  }

  Explosion* e = Boom(600, ViewMiddle(), 0);
  const Handle h = e->handle();
  SetSpd(0);
  // Sixty frames would outlast the 21 a blast lives, so surviving them shows that the countdown
  // stood still.
  RunFrames(60);
  ASSERT_TRUE(w.exists(h));
  EXPECT_EQ(e->scale, e->scaleTarget);
  EXPECT_EQ(e->image_index, 0);
  SetSpd(1);
  RunFrames(30);
  EXPECT_FALSE(w.exists(h));
}

TEST_F(ExplosionTest, ClearedWithTheField) {
  Boom(600, ViewMiddle(), 0);
  CreateGasCloud(600, ViewMiddle());
  GameClear();
  EXPECT_EQ(w.count<Explosion>(), 0);
}

}  // namespace
