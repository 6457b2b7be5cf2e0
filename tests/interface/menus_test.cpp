/*
 * Drives the pause and controls menus in a running UI world and checks how they slide, which one
 * counts as active, what they do to the thumbstick and how their rows are laid out. A test shows a
 * menu, steps frames, then reads its fields, its items and the recorded draw commands. Showing a
 * menu sends the previous one out, yet that one exists for some frames more, so tests follow it by
 * handle.
 */
#include "interface/menus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/camera.h"
#include "foundation/settings.h"
#include "foundation/thumbstick.h"
#include "interface/ui_fixture.h"
#include "interface/widgets.h"

namespace {

class MenusTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    RunFrames(30);  // the camera settles on the title zoom
  }
  // Keeps the list's order, so index i is the i-th widget of the row. Items go away with their
  // menu, so the pointers must not outlive it.
  std::vector<Element*> Items(const Menu& m) {
    std::vector<Element*> out;
    for (Handle h : m.items) out.push_back(w.get<Element>(h));
    return out;
  }
};

TEST_F(MenusTest, ShowSlidesInAndHidingSlidesOutWithItsItems) {
  Menu* pause = MenuShow(MenuShowPause);
  ASSERT_NE(pause, nullptr);
  EXPECT_EQ(pause->ID, "MenuShowPause");
  EXPECT_EQ(pause->title, "GAME PAUSED");
  ASSERT_EQ(pause->items.size(), 3u);
  RunFrames(21);
  EXPECT_LT(pause->yOff, -150);
  RunFrames(1);
  EXPECT_GE(pause->yOff, -150);  // within 150 of its place after 22 frames
  RunFrames(100);

  // Showing another sends this one out: no longer active, still there, gone with its items on the 26th step.
  const Handle pauseHandle = pause->handle();
  // A copy, because the menu and its own list are destroyed before these handles are checked.
  const std::vector<Handle> pauseItems = pause->items;
  Menu* controls = MenuShow(MenuShowControls);
  EXPECT_TRUE(pause->hide);
  EXPECT_FALSE(MenuIsActive(MenuShowPause));
  EXPECT_TRUE(MenuIsActive(MenuShowControls));
  RunFrames(25);
  EXPECT_TRUE(w.exists(pauseHandle));
  RunFrames(1);
  EXPECT_FALSE(w.exists(pauseHandle));
  for (Handle h : pauseItems) EXPECT_FALSE(w.exists(h));
  EXPECT_FALSE(controls->hide);

  // Hidden before its first end step: gone in that step.
  Menu* early = MenuShow(MenuShowPause);
  const Handle earlyHandle = early->handle();
  MenuHide(MenuShowPause);
  RunFrames(1);
  EXPECT_FALSE(w.exists(earlyHandle));
}

TEST_F(MenusTest, IsActiveLogsEveryMenuItLooksAtUntilTheMatch) {
  MenuShow(MenuShowControls);
  MenuShow(MenuShowPause);  // the controls screen leaves
  ClearLog();
  EXPECT_TRUE(MenuIsActive(MenuShowPause));
  // No frame has run since the controls menu was sent out, so it still exists and is looked at
  // first, but while hiding it does not match.
  EXPECT_EQ(log(), (std::vector<std::string>{"id: MenuShowControls", "id: MenuShowPause"}));
  ClearLog();
  EXPECT_FALSE(MenuIsActive(MenuShowControls));
  EXPECT_EQ(log().size(), 2u);
}

TEST_F(MenusTest, WhatEachMenuDoesToTheThumbstick) {
  Thumbstick* stick = w.create<Thumbstick>(0, 0);
  MenuShow(MenuShowPause);
  EXPECT_FALSE(stick->active);
  MenuShow(MenuShowControls);
  EXPECT_TRUE(stick->active);
  // Switched off by hand, so the next check passes only if the call itself turns the stick on.
  stick->active = false;
  MenuHide(MenuShowPause);  // matches no shown menu, still turns the stick on
  EXPECT_TRUE(stick->active);
  EXPECT_TRUE(MenuIsActive(MenuShowControls));
  stick->active = false;
  // Without a name the shown menu is hidden, and the false argument leaves the stick as it was.
  MenuHide(std::nullopt, false);
  EXPECT_FALSE(stick->active);
  EXPECT_FALSE(MenuIsActive(MenuShowControls));
}

TEST_F(MenusTest, RowLayout) {
  struct Case {
    MenuBuilder builder;
    std::vector<double> xs;  // from the view's centre
    bool onMiddle;           // else 600 below the view's top
  };
  CfgSet("stickType", 2);
  const std::vector<Case> cases = {{MenuShowPause, {-240, 0, 240}, true},
                                   {MenuShowControls, {-352, 0, 352}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.builder.name);
    Menu* m = MenuShow(c.builder);
    RunFrames(240);
    const std::vector<Element*> items = Items(*m);
    ASSERT_EQ(items.size(), c.xs.size());
    // Read after the frames, so the expected row uses the same camera and view as the settled
    // widgets.
    const double y = c.onMiddle ? CameraMiddle() : w.view.y + 600;
    for (size_t i = 0; i < items.size(); i++) {
      EXPECT_NEAR(items[i]->x, CameraCenter() + c.xs[i], 1e-6) << i;
      EXPECT_NEAR(items[i]->y, y, 1e-3) << i;
    }
    // The title, yellow, its bottom edge 280 above the row.
    int titles = 0;
    // Counts matches instead of stopping at the first, so a title drawn twice in place fails too.
    // The flag holds the horizontal alignment in its low bits and the vertical one shifted up by
    // two.
    for (const DrawCmd& d : w.draw.commands())
      if (d.type == DrawCmd::Text && w.draw.text(d) == m->title && d.color == 65535)
        titles += std::abs(d.f[1] - (y - 280)) < 0.01 &&
                  d.flag == (uint8_t(HAlign::Center) | uint8_t(VAlign::Bottom) << 2);
    EXPECT_EQ(titles, 1);
  }
}

TEST_F(MenusTest, PauseButtonsFollowTheSettings) {
  struct Case {
    double sound, music;
  };
  // Each case has one volume on and one off, so mixing up the two settings would fail: 0.6 and 0
  // must give a lit sound button and a grey music button.
  for (const Case& c : std::vector<Case>{{0.6, 0}, {0, 0.5}}) {
    CfgSet("sound", c.sound);
    CfgSet("music", c.music);
    Menu* m = MenuShow(MenuShowPause);
    RunFrames(2);
    const std::vector<Element*> items = Items(*m);
    ASSERT_EQ(items.size(), 3u);
    const char* ids[] = {"sound", "music", "controls"};
    const bool on[] = {c.sound > 0, c.music > 0, true};
    for (size_t i = 0; i < 3; i++) {
      EXPECT_EQ(items[i]->ID, ids[i]);
      EXPECT_EQ(items[i]->isOn, on[i]) << ids[i];
      EXPECT_EQ(items[i]->scaleTarget, 1.2);
      EXPECT_EQ(items[i]->image_blend, on[i] ? 16777215 : 8421504) << ids[i];  // grey while off
    }
  }
}

}  // namespace
