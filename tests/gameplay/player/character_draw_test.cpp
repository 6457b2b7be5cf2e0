/*
 * Poses a dog character that wears the police hat and holds the phone, has CharDraw draw it, and
 * reads the result back from the world's draw command list. Draw clears that list before each
 * call, so the sprites it returns belong to one pose and their order is the painting order. The
 * tests compare that order, the mirroring, the tint and the distances from the head point, and
 * finish with a character that has no animal at all.
 */
#include "gameplay/player/character_draw.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sprites.h"
#include "gameplay/items/item_catalogue.h"
#include "gameplay/player/faces.h"
#include "gameplay/player/held_items.h"
#include "gameplay/player/player.h"
#include "support/world_fixture.h"

namespace {

class CharDrawTest : public GameTest {
 protected:
  void SetUp() override {
    StartGame();
    RunFrames(1);
    c = w.create<Player>(600, 500);
    CharSet(*c, "dog");
    HatEquip(*c, ItemById("hatPolice"));
    EquipById(*c, "itemPhone");
  }
  struct Drawn {
    std::string sprite;
    double x, y, xscale, yscale;
    int colour;
  };
  // The sprites drawn, back to front; keeps the head's angle in headAngle.
  std::vector<Drawn> Draw(const CharPose& pose) {
    w.draw.Reset();
    headAngle = CharDraw(*c, pose);
    std::vector<Drawn> out;
    // In a sprite command f[1] and f[2] are the position, f[3] and f[4] the two scales.
    for (const DrawCmd& d : w.draw.commands())
      if (d.type == DrawCmd::Sprite)
        out.push_back({w.sprites.Get(d.id)->name, d.f[1], d.f[2], d.f[3], d.f[4], d.color});
    return out;
  }
  Player* c = nullptr;
  double headAngle = 0;
};

TEST_F(CharDrawTest, BackToFrontMirroredWithTheFacing) {
  EmotionSet(*c, EYES_HUG, MOUTH_HUG);
  // Red sits in the low byte: 0x35, 0x43 and 0xCB are blue 53, green 67 and red 203.
  const int flash = 0x3543CB;
  const std::vector<std::string> order = {"sprite_pig_legs",     "sprite_jetpack",    "sprite_pig_legs",
                                          "sprite_dog_body",     "sprite_dog_ear_1",  "sprite_dog_head",
                                          "sprite_dog_eyes_hug", "sprite_mouth_hug",  "sprite_dog_snout",
                                          "sprite_dog_ear_2",    "sprite_hat_police", "sprite_item_phone"};
  for (const double dir : {1.0, -1.0}) {
    SCOPED_TRACE(dir);
    c->dir = dir;
    const auto drawn =
        Draw({.hx = 600, .hy = 455, .jetSprite = sprite_find("sprite_jetpack"), .blend = flash});
    ASSERT_EQ(drawn.size(), order.size());
    for (size_t i = 0; i < order.size(); i++) {
      SCOPED_TRACE(order[i]);
      EXPECT_EQ(drawn[i].sprite, order[i]);
      if (i + 1 < order.size()) {  // the held item mirrors on its own axis
        EXPECT_EQ(drawn[i].xscale, dir);
        EXPECT_EQ(drawn[i].yscale, 1);
      }
      // Legs, mouth and hat stay white whatever the blend; the jetpack and the held item take it
      // like the rest.
      const bool untinted =
          order[i] == "sprite_pig_legs" || order[i] == "sprite_mouth_hug" || order[i] == "sprite_hat_police";
      EXPECT_EQ(drawn[i].colour, untinted ? c_white : flash);
    }
    // The jetpack sits behind: 50 out toward the back, the far ear 95 above the head point toward the front.
    EXPECT_NEAR(drawn[1].x - 600, -49.2 * dir, 0.1);
    // Only x changes sign with the facing: 32.5 across and 89.3 up make the ear's distance of 95
    // either way.
    EXPECT_NEAR(drawn[4].x - 600, 32.5 * dir, 0.1);
    EXPECT_NEAR(drawn[4].y, 455 - 89.3, 0.1);
  }
}

TEST_F(CharDrawTest, TheHeadTurnsWithTheBodyAndPartsScaleWithTheFigure) {
  c->finalAngle = 10, c->bodyAngle = 5, c->headAngle = -20;
  c->scaleFinal = 0.5;
  const auto drawn = Draw({.hx = 600, .hy = 455});
  // The three angles add up: 10 + 5 - 20 = -5.
  EXPECT_EQ(headAngle, -5);
  ASSERT_GE(drawn.size(), 3u);
  EXPECT_EQ(drawn[2].sprite, "sprite_dog_body");  // no jetpack given
  EXPECT_EQ(drawn[2].xscale, 0.5);
  // The far ear, 95 out at scale 1, is half as far from the head point.
  EXPECT_EQ(drawn[3].sprite, "sprite_dog_ear_1");
  // The distance is compared, not x and y, because the turned body moves the ear around the head
  // point.
  EXPECT_NEAR(std::hypot(drawn[3].x - 600, drawn[3].y - 455), 47.5, 1e-3);
}

TEST_F(CharDrawTest, ACharacterWithNoAnimalYetShowsOnlyItsFaceHatAndItem) {
  Player* bare = w.create<Player>(0, 0);
  bare->char_.reset();
  // A new player already holds an item, so it is removed and the hat becomes the last sprite.
  w.destroy(bare->weapon);
  HatEquip(*bare, ItemById("hatHelmet"));
  w.draw.Reset();
  CharDraw(*bare, {});
  std::vector<std::string> names;
  for (const DrawCmd& d : w.draw.commands()) names.push_back(w.sprites.Get(d.id)->name);
  EXPECT_EQ(names,
            (std::vector<std::string>{"sprite_eyes_default", "sprite_mouth_default", "sprite_hat_helmet"}));
}

}  // namespace
