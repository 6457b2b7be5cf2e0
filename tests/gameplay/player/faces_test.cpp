/*
 * Checks how a character's face is chosen, replaced and timed out. CharSet fixes the animal and
 * its resting face, EmotionSet turns an expression and a mouth index into sprite numbers for that
 * animal, and CharFaceUpdate counts timed faces and face paint down by the game's time scale. The
 * tests call these functions directly on one fresh character, so once it exists its face is
 * updated only where a test asks for it.
 */
#include "gameplay/player/faces.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sprites.h"
#include "gameplay/items/item_records.h"
#include "gameplay/player/player.h"
#include "gameplay/run/game.h"
#include "support/world_fixture.h"

namespace {

class FacesTest : public GameTest {
 protected:
  void SetUp() override {
    StartGame();
    RunFrames(1);
    c = w.create<Player>(600, 500);
  }
  static int S(const std::string& name) { return sprite_find(name); }
  Character* c = nullptr;
};

// Indexed by eye expression, so the order must follow the EYES_ values and a new expression needs
// its name here; the loop below reads up to kEyeExpressions.
const char* const kExpressions[] = {"default", "death", "strain", "aim", "purchase", "intro", "hug", "sting"};

TEST_F(FacesTest, EveryAnimalHasItsOwnEyesForEveryExpression) {
  struct Case {
    const char* charId;
    const char* prefix;  // of its eye sprites
  };
  for (const Case& k :
       {Case{"pig", "sprite_eyes_"}, Case{"cat", "sprite_cat_eyes_"}, Case{"dog", "sprite_dog_eyes_"}}) {
    CharSet(*c, k.charId);
    for (int e = 0; e < kEyeExpressions; e++) {
      const std::string want = std::string(k.prefix) + kExpressions[e];
      SCOPED_TRACE(want);
      // Checked first, since two failed lookups would compare equal and hide a missing sprite.
      ASSERT_GE(S(want), 0) << "no such sprite";
      EXPECT_EQ(CharGetEyes(*c, e), S(want));
      EmotionSet(*c, e, MOUTH_HIT);
      EXPECT_EQ(c->emotion.eyes, S(want));
    }
  }
  // An expression the map does not know shows the shared resting eyes.
  EXPECT_EQ(CharGetEyes(*c, -1), S("sprite_eyes_default"));
  // The character is still the dog of the last case, so an index just outside the range gives the
  // shared eyes and not the dog's own resting ones.
  EXPECT_EQ(CharGetEyes(*c, kEyeExpressions), S("sprite_eyes_default"));
}

TEST_F(FacesTest, EveryMouthHasItsSprite) {
  const char* const names[] = {"default", "pickup", "windup", "aim", "hit", "death", "intro", "hug"};
  for (int m = 0; m < kMouths; m++) {
    SCOPED_TRACE(names[m]);
    ASSERT_GE(S(std::string("sprite_mouth_") + names[m]), 0);
    EmotionSet(*c, -1, m);
    EXPECT_EQ(c->emotion.mouth, S(std::string("sprite_mouth_") + names[m]));
    // EmotionSet stores -1 as it is, whereas CharGetEyes turns -1 into a sprite.
    EXPECT_EQ(c->emotion.eyes, -1);  // the resting eyes
  }
  EXPECT_EQ(MouthSprite(99), S("sprite_mouth_default"));
}

TEST_F(FacesTest, ANewCharacterShowsTheSharedRestingFace) {
  ASSERT_TRUE(c->char_);
  EXPECT_EQ(c->char_->ID, "pig");
  EXPECT_EQ(c->defaultEyes, S("sprite_eyes_default"));
  EXPECT_EQ(c->defaultMouth, S("sprite_mouth_default"));
  EXPECT_EQ(c->emotion.eyes, c->defaultEyes);
  EXPECT_EQ(c->emotion.mouth, c->defaultMouth);
}

TEST_F(FacesTest, WhoMayReplaceTheFace) {
  struct Case {
    const char* name;
    bool currentImportant, newImportant, dead, accepted;
  };
  const Case cases[] = {
      {"ordinary over ordinary", false, false, false, true},
      {"important over ordinary", false, true, false, true},
      {"important over important", true, true, false, true},
      {"ordinary over important", true, false, false, false},
      {"anything once dead", false, true, true, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Clears the face left by the case before, which would refuse an ordinary one if it was
    // important.
    CharSet(*c, "cat");
    c->dead = false;
    EmotionSet(*c, EYES_STING, MOUTH_HIT, 90, k.currentImportant);
    // Death comes after the first face, because a dead character would refuse that one too.
    c->dead = k.dead;
    EmotionSet(*c, EYES_PURCHASE, MOUTH_PICKUP, 0, k.newImportant);
    EXPECT_EQ(c->emotion.eyes == S("sprite_cat_eyes_purchase"), k.accepted);
    EXPECT_EQ(c->emotion.mouth == S("sprite_mouth_pickup"), k.accepted);
  }
}

TEST_F(FacesTest, ATimedFaceRunsOutByTheTimeScaleEvenWhenImportant) {
  CharSet(*c, "dog");
  EmotionSet(*c, EYES_STING, MOUTH_HIT, 3, true);
  Game& g = the<Game>();
  g.spd = 0;  // a hit-stop holds it
  CharFaceUpdate(*c);
  EXPECT_EQ(c->emotion.time, 3);
  g.spd = 0.5;
  // Five updates at 0.5 take 2.5 of the 3, leaving 0.5, so the face still shows.
  for (int i = 0; i < 5; i++) CharFaceUpdate(*c);
  EXPECT_EQ(c->emotion.eyes, S("sprite_dog_eyes_sting"));
  CharFaceUpdate(*c);  // 6 half-frames: gone
  EXPECT_EQ(c->emotion.eyes, S("sprite_dog_eyes_default"));
  EXPECT_EQ(c->emotion.mouth, S("sprite_mouth_default"));
  EXPECT_FALSE(c->emotion.important);
  EmotionSet(*c, EYES_STRAIN, MOUTH_HIT);  // ordinary again
  EXPECT_EQ(c->emotion.eyes, S("sprite_dog_eyes_strain"));

  // A face with no time stays until replaced.
  g.spd = 1;
  for (int i = 0; i < 100; i++) CharFaceUpdate(*c);
  EXPECT_EQ(c->emotion.eyes, S("sprite_dog_eyes_strain"));
}

TEST_F(FacesTest, FacePaintWearsOffOnlyWhenTimed) {
  const int paint = S("sprite_facepaint_hugger");
  ASSERT_GE(paint, 0);
  FacepaintSet(*c, paint, 2);
  // One update leaves 1 of the 2 and the next uses it up; -1 means no paint.
  CharFaceUpdate(*c);
  EXPECT_EQ(c->facePaint, paint);
  CharFaceUpdate(*c);
  EXPECT_EQ(c->facePaint, -1);
  FacepaintSet(*c, paint);
  for (int i = 0; i < 10; i++) CharFaceUpdate(*c);
  EXPECT_EQ(c->facePaint, paint);
}

TEST_F(FacesTest, CharSetGivesTheRestingFaceOverAnImportantOne) {
  CharSet(*c, "cat");
  EmotionSet(*c, EYES_STING, MOUTH_HIT, 90, true);
  // Makes the log's first entry the one written by the next CharSet.
  ClearLog();
  CharSet(*c, "dog");
  ASSERT_TRUE(c->char_);
  EXPECT_EQ(c->char_->ID, "dog");
  EXPECT_EQ(c->char_->headSprite, "sprite_dog_head");
  EXPECT_EQ(c->emotion.eyes, S("sprite_dog_eyes_default"));
  EXPECT_EQ(c->emotion.mouth, S("sprite_mouth_default"));
  EXPECT_EQ(c->emotion.time, 0);
  EXPECT_FALSE(c->emotion.important);
  EXPECT_EQ(c->defaultEyes, S("sprite_dog_eyes_default"));
  ASSERT_FALSE(log().empty());
  EXPECT_EQ(log()[0], "CharSet -> CharSet: dog");
}

TEST_F(FacesTest, AnUnknownCharacterIsThePig) {
  for (const char* bad : {"unicorn", "", "wpnBlaster"}) {  // the last is a record, but no animal
    SCOPED_TRACE(bad);
    // A new character is already a pig, so the cat comes first to prove that the bad ID really
    // switches it.
    CharSet(*c, "cat");
    ClearLog();
    CharSet(*c, bad);
    ASSERT_TRUE(c->char_);
    EXPECT_EQ(c->char_->ID, "pig");
    EXPECT_EQ(c->emotion.eyes, S("sprite_eyes_default"));
    EXPECT_EQ(CharGetEyes(*c, EYES_AIM), S("sprite_eyes_aim"));
    EXPECT_TRUE(Logged("CharSet: unknown character \"" + std::string(bad) + "\", using \"pig\""));
  }
}

TEST_F(FacesTest, TurningMirrorsThePoseOnlyOnAChange) {
  c->dir = 1;
  c->headAngle = 10;
  c->bodyAngle = 8;
  CharDirUpdate(*c, 1);
  EXPECT_EQ(c->headAngle, 10);
  CharDirUpdate(*c, -1);
  EXPECT_EQ(c->dir, -1);
  EXPECT_EQ(c->headAngle, -10);
  // The head angle just changes sign, but the body angle is halved as well: 8 becomes -4.
  EXPECT_EQ(c->bodyAngle, -4);
}

}  // namespace
