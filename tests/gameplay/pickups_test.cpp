/*
 * Checks loose items and pickups by running whole frames: a fallen hat's shrinking and removal,
 * and the turning backdrop behind pickups, whose angle is read from the frame's draw commands.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/sprites.h"
#include "engine/world.h"
#include "gameplay/run/game.h"
#include "gameplay/run/time_scale.h"
#include "gameplay/world/pickups.h"
#include "support/world_fixture.h"

namespace {

class PickupsTest : public GameTest {
 protected:
  void SetUp() override {
    StartGame();
    GameStateSet("running");
  }
  // The angles at which the frame just run drew the sprite.
  std::vector<double> DrawnAngles(int sprite) const {
    // Angles are listed in drawing order, and an empty list means the sprite wasn't drawn.
    std::vector<double> out;
    for (const DrawCmd& c : w.draw.commands())
      if (c.type == DrawCmd::Sprite && c.id == sprite) out.push_back(c.f[5]);
    return out;
  }
};

TEST_F(PickupsTest, AFallenHatShrinksWhileItFliesAndGoesAfterNinetyFrames) {
  auto* hat = w.create<Item>(600, -2000);
  hat->sprite_index = sprite_find("sprite_bean");
  hat->customOrigin = true;
  hat->ox = 130;
  hat->oy = 110;
  hat->destroyIn = 90;
  const Handle held = hat->handle();  // the world frees the hat after its last frame
  RunFrames(89);
  hat = w.get<Item>(held);
  ASSERT_NE(hat, nullptr);
  // The scale falls by 0.005 a frame from 1, so 89 frames leave 0.555; the ninetieth removes the
  // hat.
  EXPECT_NEAR(hat->scale, 1 - 0.005 * 89, 1e-9);
  RunFrames(1);
  EXPECT_FALSE(w.exists(held));
}

TEST_F(PickupsTest, PickupBackdropsTurnTogetherWithTheTimeScale) {
  const int bg = sprite_find("sprite_pickup_bg");
  auto* a = w.create<Item>(500, -2000);
  auto* b = w.create<Item>(700, -2000);
  auto* loose = w.create<Item>(900, -2000);
  a->isPickup = b->isPickup = true;
  loose->isPickup = false;
  RunFrames(3);
  std::vector<double> turned = DrawnAngles(bg);
  ASSERT_EQ(turned.size(), 2u) << "only pickups have the backdrop";
  // Both backdrops show the same angle, and one frame at normal speed adds one degree.
  EXPECT_EQ(turned[0], turned[1]);
  RunFrames(1);
  EXPECT_EQ(DrawnAngles(bg)[0], turned[0] + 1);

  GameFreeze(0, 0);
  RunFrames(2);
  // The angle is taken again after the freeze, so only turning during the next three frames could
  // change it.
  turned = DrawnAngles(bg);
  RunFrames(3);
  EXPECT_EQ(DrawnAngles(bg)[0], turned[0]) << "frozen";
}

}  // namespace
