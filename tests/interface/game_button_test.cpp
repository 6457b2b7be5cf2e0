/*
 * Checks a button that the player activates by keeping the head on it for 91 frames in a row. The
 * fixture moves the button to the head, not the player to the button, and runs one frame at a time
 * so that touches can be counted exactly. Activation shows as `hide` on the button and as a sound;
 * after a short hold the button shrinks and destroys itself. The tests also cover what happens
 * below the view, during a pause and in the editor, and to objects hooked to the button.
 */
#include "interface/game_button.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/world.h"
#include "foundation/sounds.h"
#include "foundation/thumbstick.h"
#include "gameplay/player/player.h"
#include "gameplay/run/game.h"
#include "gameplay/run/set_spawner.h"
#include "gameplay/run/time_scale.h"
#include "gameplay/world/hooks.h"
#include "gameplay/world/worm.h"
#include "interface/menus.h"
#include "support/world_fixture.h"

namespace {

// Test play with a player in the middle of the view and a button that the test moves onto the player's
// head or away from it before each frame.
class GameButtonTest : public GameTest {
 protected:
  // Table tests call this again for each case, so it sets up the whole scene and not just what is
  // missing.
  void SetUp() override {
    StartGame();
    ClearField(GAME_TEST);
    RunFrames(1);
    player = w.create<Player>(600, w.view.y + w.view.h / 2);
    RunFrames(1);
    button = SpawnObject<GameButton>(600, w.view.y + 200);
    handle = button->handle();
    // Comes last, so that sounds started while the scene was set up are not counted.
    audio.Clear();
  }
  // One frame with the button on the player's head (touch) or 400 units to its side.
  void Frame(bool touch) {
    // Looked up anew for each frame, because the head may have moved in the one before.
    const Object* head = PlayerHitbox();
    ASSERT_NE(head, nullptr);
    // Goes through the handle, so frames can go on running after the button has destroyed itself.
    if (GameButton* b = w.get<GameButton>(handle)) {
      // The miss is sideways at the head's height; moving the button down could take it below the
      // view, which activates it too.
      b->x = head->x + (touch ? 0 : 400);
      b->y = head->y;
    }
    RunFrames(1);
  }
  void Frames(bool touch, int n) {
    for (int i = 0; i < n; i++) Frame(touch);
  }
  // Reads through the pointer, so call it while the button still exists; later, ask
  // w.exists(handle).
  bool Activated() const { return button->hide; }
  size_t Played(int sound) const { return audio.Starts(sound).size(); }

  Player* player = nullptr;
  GameButton* button = nullptr;
  Handle handle;
};

TEST_F(GameButtonTest, ItActivatesOnTheNinetyFirstFrameOfUnbrokenTouch) {
  struct Case {
    const char* name;
    std::vector<std::pair<bool, int>> frames;  // (touching, frames)
    bool activated;
    size_t pageTurns;
  };
  const Case cases[] = {
      {"90 frames: not yet", {{true, 90}}, false, 1},
      {"91 frames", {{true, 91}}, true, 1},
      {"50, one frame off, 50: the count starts again", {{true, 50}, {false, 1}, {true, 50}}, false, 2},
      {"50, one frame off, 91", {{true, 50}, {false, 1}, {true, 91}}, true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The test framework runs SetUp once for the whole test, so each case asks for a new button
    // and an empty sound record itself.
    SetUp();
    // The frames away from the head let the button reach its size before touches are counted.
    Frames(false, 15);  // grown in
    for (auto [touch, n] : c.frames) Frames(touch, n);
    EXPECT_EQ(Activated(), c.activated);
    EXPECT_EQ(Played(sound_page_turn_1), c.pageTurns) << "asked for on the first frame of each touch";
    EXPECT_EQ(Played(sound_shop_close), c.activated ? 1u : 0u);
    // Clears this case's button and player away before the next SetUp makes new ones.
    w.destroy(button);
    w.destroy(player);
    RunFrames(1);
  }
}

TEST_F(GameButtonTest, ThePopIsHeldTwoFramesThenItShrinksAwayAndTheWormGoesOn) {
  Worm* worm = WormStart();
  GameUpdateDifficulty(1);
  worm->delay = 0;
  worm->StateSet("idle");
  worm->spdModEnd = 0;
  Thumbstick* stick = w.create<Thumbstick>(0, 0);
  stick->active = false;
  Menu* menu = MenuShow(MenuShowControls);
  // Set again after MenuShow, so that `active` being true later must come from the activation.
  stick->active = false;

  Frames(false, 15);
  EXPECT_NEAR(button->scale, 0.9, 0.05 + 1e-9) << "grown in, breathing";
  Frames(true, 50);
  EXPECT_EQ(button->angleSpd, 5) << "spun up over 50 frames of touch";
  EXPECT_NEAR(button->scaleBump, 0.45, 1e-9) << "after the end step's easing";
  EXPECT_LE(worm->spdMod, 0.01) << "the worm all but stops while a button stands";
  EXPECT_FALSE(menu->hide);

  // With the 50 before them these make 91 touches, so the last of these frames is the one that
  // activates.
  Frames(true, 41);
  ASSERT_TRUE(Activated());
  EXPECT_TRUE(menu->hide) << "every shown menu leaves";
  EXPECT_TRUE(stick->active);
  EXPECT_EQ(button->scaleBump, 1) << "held";
  const double popped = button->scale;
  // The popped size is seen in the activating frame and in this one; the shrinking starts with the
  // next.
  Frames(true, 1);
  EXPECT_EQ(button->scaleBump, 1);
  EXPECT_EQ(button->scale, popped);
  Frames(true, 1);
  EXPECT_LT(button->scale, popped);
  // The limit makes a button that never goes fail the next check instead of looping forever.
  for (int i = 0; i < 40 && w.exists(handle); i++) Frame(true);
  EXPECT_FALSE(w.exists(handle)) << "shrunk away at 0.04 a frame";
  EXPECT_EQ(Played(sound_shop_close), 1u) << "activated once";
  RunFrames(30);
  EXPECT_GT(worm->spdMod, 0.2) << "the worm's pace eases back once the button is gone";
}

TEST_F(GameButtonTest, LeftBelowTheViewItActivatesWithoutThePop) {
  Frames(false, 15);
  button->y = w.view.y + w.view.h + 10;
  // RunFrames and not Frame, which would put the button back at the height of the head.
  RunFrames(1);
  EXPECT_TRUE(Activated());
  EXPECT_EQ(button->freezeFor, 0) << "no pop";
  // Shows that the bump is not held at 1 as it is after a touch.
  EXPECT_LT(button->scaleBump, 1);
  EXPECT_EQ(Played(sound_shop_close), 1u);
}

TEST_F(GameButtonTest, ItStandsStillWhileTheGameIsPausedAndInTheEditor) {
  struct Case {
    const char* state;
  };
  for (const Case& c : {Case{"paused"}, Case{"testPaused"}, Case{"editor"}}) {
    SCOPED_TRACE(c.state);
    SetUp();
    Frames(false, 15);
    // 60 touches are on the count before the state changes, so if frames in these states counted,
    // the 200 below would easily pass 91.
    Frames(true, 60);
    GameStateSet(c.state);
    Frames(true, 200);
    EXPECT_FALSE(Activated()) << "touched";
    button->y = w.view.y + w.view.h + 200;
    RunFrames(5);
    EXPECT_FALSE(Activated()) << "below the view";
    EXPECT_TRUE(w.exists(handle));
    EXPECT_EQ(Played(sound_shop_close), 0u);
    w.destroy(button);
    w.destroy(player);
    RunFrames(1);
  }
}

TEST_F(GameButtonTest, AfterThePauseTheCountGoesOnWhereItStood) {
  Frames(false, 15);
  Frames(true, 60);
  GameStateSet("testPaused");
  Frames(true, 100);
  // Neither counted on nor reset, although the head stayed on the button.
  EXPECT_EQ(button->focusTime, 60);
  GameStateSet("test");
  // 60 + 30 = 90 touches, one short; the next frame is the 91st.
  Frames(true, 30);
  EXPECT_FALSE(Activated());
  Frames(true, 1);
  EXPECT_TRUE(Activated());
}

TEST_F(GameButtonTest, ItsEndLetsGoOfWhatHangsOnIt) {
  Object* hung = SpawnObject<Object>(600, -1000);
  // The link is made by hand, so the button's end has to find the objects that name it and set
  // them back to noone.
  hung->hookedTo = handle;
  hung->hookId = 3;
  w.destroy(button);
  EXPECT_EQ(hung->hookedTo, noone);
}

}  // namespace
