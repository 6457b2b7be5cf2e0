#include <gtest/gtest.h>

#include <string>

#include "foundation/files.h"
#include "foundation/settings.h"
#include "foundation/sounds.h"
#include "foundation/thumbstick.h"
#include "gameplay/run/game.h"
#include "interface/menus.h"
#include "interface/ui_fixture.h"
#include "interface/widgets.h"

namespace {

// A run paused from the top-right corner and its menus worked frame by frame, as a player's finger would.
class PauseFlowTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    GameStateSet("running");
    stick = w.create<Thumbstick>(0, 0);
    RunFrames(60);
  }
  // A tap in the window's top-right corner, where the pause icon sits.
  void CornerTap() {
    w.input.SetMouse(480, 20);
    w.input.SetButton(0, true);
    RunFrames(1);
    w.input.SetButton(0, false);
    RunFrames(1);
  }
  void BackKey() {
    w.input.SetKey("Escape", true);
    RunFrames(1);
    w.input.SetKey("Escape", false);
    RunFrames(1);
  }
  Menu* Shown(const MenuBuilder& b) {
    Menu* found = nullptr;
    w.with<Menu>([&](Menu& m) {
      if (m.builder == b && !m.hide) found = &m;
    });
    return found;
  }
  Element* Item(const Menu& m, size_t i) { return w.get<Element>(m.items.at(i)); }
  nlohmann::json Saved(const std::string& key) {
    const auto file = JsonLoad("game.txt");
    return file ? (*file)["cfg"].value(key, nlohmann::json()) : nlohmann::json();
  }

  Thumbstick* stick = nullptr;
};

TEST_F(PauseFlowTest, CornerPausesAndTheMenusWork) {
  CornerTap();
  ASSERT_TRUE(GameState("paused"));
  RunFrames(60);
  Menu* pause = Shown(MenuShowPause);
  ASSERT_NE(pause, nullptr);
  EXPECT_FALSE(stick->active);

  // Sound and music toggle, are saved at once and show it; turning the sound on plays the gem sound.
  struct Toggle {
    size_t item;
    const char* key;
    double level;
  };
  for (const Toggle& t : {Toggle{0, "sound", 0.6}, Toggle{1, "music", 0.5}}) {
    SCOPED_TRACE(t.key);
    Element* b = Item(*pause, t.item);
    ASSERT_EQ(b->ID, t.key);
    for (double want : {0.0, t.level}) {
      audio.Clear();
      Tap(b->x, b->y);
      RunFrames(2);
      EXPECT_EQ(CfgNumber(t.key, -1), want);
      EXPECT_EQ(Saved(t.key), want);
      EXPECT_EQ(b->isOn, want > 0);
      EXPECT_EQ(b->image_blend, want > 0 ? 16777215 : 8421504);
      EXPECT_EQ(audio.Starts(sound_gem).size(), t.item == 0 && want > 0 ? 1u : 0u);
    }
  }

  // Controls opens the controls screen; the stick comes on, the game stays paused.
  Element* controlsButton = Item(*pause, 2);
  Tap(controlsButton->x, controlsButton->y);
  Menu* controls = Shown(MenuShowControls);
  ASSERT_NE(controls, nullptr);
  EXPECT_TRUE(pause->hide);
  EXPECT_TRUE(GameState("paused"));
  EXPECT_TRUE(stick->active);
  RunFrames(60);

  // A press that starts on a card, drags over it and lets go there: the card is chosen and saved, and the
  // stick never moves.
  CfgSet("stickType", 1);
  auto* card = dynamic_cast<ControlsSelect*>(Item(*controls, 0));
  ASSERT_NE(card, nullptr);
  Press(card->x, card->y);
  RunFrames(1);
  for (int i = 1; i <= 10; i++) {
    PointAt(card->x + 5 * i, card->y - 8 * i);
    RunFrames(1);
    EXPECT_FALSE(stick->isHeld);
    EXPECT_EQ(stick->length, 0);
  }
  Release(card->x + 50, card->y - 80);
  RunFrames(1);
  EXPECT_EQ(CfgGet("stickType"), 0);
  EXPECT_EQ(Saved("stickType"), 0);
  EXPECT_EQ(stick->type, 0);
  EXPECT_TRUE(card->isOn);
  EXPECT_FALSE(dynamic_cast<ControlsSelect*>(Item(*controls, 1))->isOn);

  // A press away from the cards works the stick, as on the controls screen it should.
  RunFrames(10);
  Press(w.view.x + 100, w.view.y + w.view.h - 200);
  RunFrames(1);
  EXPECT_TRUE(stick->isHeld);
  Release(w.view.x + 100, w.view.y + w.view.h - 200);
  RunFrames(1);

  // The corner goes back to the pause menu without resuming.
  CornerTap();
  EXPECT_TRUE(GameState("paused"));
  EXPECT_NE(Shown(MenuShowPause), nullptr);
  EXPECT_EQ(Shown(MenuShowControls), nullptr);
  EXPECT_FALSE(stick->active);

  // The back key resumes from the pause menu.
  RunFrames(30);
  BackKey();
  EXPECT_TRUE(GameState("running"));
  EXPECT_EQ(Shown(MenuShowPause), nullptr);
  EXPECT_TRUE(stick->active);
}

TEST_F(PauseFlowTest, BackKeyOnTheControlsScreenReturnsToThePauseMenu) {
  CornerTap();
  RunFrames(40);
  Element* controlsButton = Item(*Shown(MenuShowPause), 2);
  Tap(controlsButton->x, controlsButton->y);
  ASSERT_NE(Shown(MenuShowControls), nullptr);
  RunFrames(40);

  BackKey();
  EXPECT_TRUE(GameState("paused"));
  EXPECT_EQ(Shown(MenuShowControls), nullptr);
  EXPECT_NE(Shown(MenuShowPause), nullptr);

  // A second back resumes, and no menu is left over the running game.
  RunFrames(40);
  BackKey();
  EXPECT_TRUE(GameState("running"));
  RunFrames(40);
  EXPECT_EQ(w.count<Menu>(), 0);
  EXPECT_TRUE(stick->active);
}

}  // namespace
