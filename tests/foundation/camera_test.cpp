/*
 * Checks how the window shape, display density and zoom become the view and GUI sizes, and how the
 * camera then moves that view: clamping, easing, shake, following and backdrop scroll. The fixture
 * starts a game and clears the field in the waiting state, so each test begins from a 500 x 800
 * window. Some tests call ScreenScale, ScreenUpdate or Draw directly to see one step alone, while
 * others run whole frames to see the steps in their real order. Up is negative y and the floor
 * lies at y 0.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/world.h"
#include "foundation/camera.h"
#include "foundation/thumbstick.h"
#include "gameplay/player/player.h"
#include "gameplay/run/game.h"
#include "kind_table.h"
#include "support/world_fixture.h"

namespace {

class CameraTest : public GameTest {
 protected:
  void SetUp() override {
    StartGame();
    ClearField(GAME_WAITING);
  }
  Camera& cam() { return the<Camera>(); }
};

// The view is 1200 units across at zoom 1, so scaleZoom is 1200 / width: 1200 / 500 = 2.4, and 800
// * 2.4 = 1920 units down. Zoom multiplies both sides of the view but leaves scaleZoom alone. The
// GUI size is window * guiScale * 192 / dpi: 500 * 2 = 1000 at 96 dpi, and 1080 * 1.55 * 0.4 =
// 1080 * 0.62 at 480 dpi.
TEST_F(CameraTest, ViewAndGuiSizeForWindowShapes) {
  struct Case {
    const char* what;
    int w, h;
    double dpi, guiScale, zoom;
    double scaleZoom, viewW, viewH, guiW, guiH;
  } cases[] = {
      {"phone-shaped window at 96 dpi", 500, 800, 96, 1, 1, 2.4, 1200, 1920, 1000, 1600},
      {"the same at play scale", 500, 800, 96, 1.55, 1, 2.4, 1200, 1920, 1550, 2480},
      {"zoomed out shows more", 500, 800, 96, 1, 1.2, 2.4, 1440, 2304, 1000, 1600},
      {"a 480 dpi phone", 1080, 1920, 480, 1.55, 1, 1200.0 / 1080, 1200, 1920 * 1200.0 / 1080, 1080 * 0.62,
       1920 * 0.62},
      {"a landscape desktop window", 1280, 720, 96, 1, 1, 0.9375, 1200, 675, 2560, 1440},
      {"a density of 0 is read as 96", 500, 800, 0, 1, 1, 2.4, 1200, 1920, 1000, 1600},
  };
  for (const Case& c : cases) {
    w.displayDpi = c.dpi;
    cam().guiScale = c.guiScale;
    // Current and target zoom are set together so that no easing is pending.
    cam().zoom = cam().zoomTarget = c.zoom;
    ASSERT_TRUE(ScreenScale(c.w, c.h)) << c.what;
    EXPECT_DOUBLE_EQ(cam().scaleZoom, c.scaleZoom) << c.what;
    EXPECT_NEAR(w.view.w, c.viewW, 1e-9) << c.what;
    EXPECT_NEAR(w.view.h, c.viewH, 1e-9) << c.what;
    EXPECT_NEAR(w.guiWidth, c.guiW, 1e-9) << c.what;
    EXPECT_NEAR(w.guiHeight, c.guiH, 1e-9) << c.what;
    EXPECT_EQ(w.windowWidth, c.w) << c.what;
    EXPECT_EQ(cam().lastHeight, c.h) << c.what;
  }
  // The last case must also leave a log line, so the fallback density is never silent.
  EXPECT_TRUE(Logged("DPI: 0 is not usable, 96 is used"));
}

// A refused size returns false and must not touch the sizes already stored; 500 is still the width
// from the room start.
TEST_F(CameraTest, ZeroSizedWindowChangesNothing) {
  const ViewRect before = w.view;
  const double guiW = w.guiWidth;
  EXPECT_FALSE(ScreenScale(0, 800));
  EXPECT_FALSE(ScreenScale(500, 0));
  EXPECT_EQ(w.view.w, before.w);
  EXPECT_EQ(w.guiWidth, guiW);
  EXPECT_EQ(w.windowWidth, 500);
}

TEST_F(CameraTest, TheViewExistsBeforeTheRoomStarts) {
  World fresh;
  // the<> looks in the current world, so the switch has to come before the singletons are created
  // and read.
  SetCurrentWorld(&fresh);
  fresh.logSink = [](const std::string&) {};
  InstallGame(fresh);
  fresh.roomCreation();  // Config and the singletons, no room start yet
  const Camera& c = the<Camera>();
  EXPECT_EQ(c.index, 0) << "the room start creates the view";
  EXPECT_DOUBLE_EQ(fresh.view.w, 1200);
  EXPECT_DOUBLE_EQ(fresh.view.h, 1920);
  EXPECT_DOUBLE_EQ(fresh.guiWidth, 1000) << "the title pages open at GUI scale 1";
  EXPECT_DOUBLE_EQ(fresh.guiHeight, 1600);
  // The fixture's world is made current again before the fresh one goes out of scope.
  SetCurrentWorld(&w);
}

TEST_F(CameraTest, RoomStartGivesTheWindowAndLogs) {
  EXPECT_EQ(cam().index, 1);
  EXPECT_EQ(w.windowWidth, 500);
  EXPECT_EQ(w.windowHeight, 800);
  EXPECT_EQ(cam().orientation, 1);
  for (const char* line : {"ScreenScale: 500 x 800", "GUI SCALE: 1", "GUI ADJUSTMENT: 0.5", "DPI: 96"})
    EXPECT_TRUE(Logged(line)) << line;
}

// At zoom 1 the view is 1920 high, so a camera at y 0 would put its bottom edge at 960; the clamp
// lifts it back to the floor line at 0.
TEST_F(CameraTest, ClampKeepsTheViewAboveTheFloor) {
  Camera& c = cam();
  c.zoom = c.zoomTarget = 1;
  c.y = 0;
  ScreenUpdate();
  EXPECT_DOUBLE_EQ(w.view.y + w.view.h, 0) << "not 960 below";
  c.y = 5000;  // both y bounds cross: the floor wins
  ScreenUpdate();
  EXPECT_DOUBLE_EQ(w.view.y + w.view.h, 0);
  c.y = -5000;
  ScreenUpdate();
  EXPECT_DOUBLE_EQ(w.view.y, -5000 - 960) << "high up the view is centred on the camera";

  // With the x lock off the camera's own x counts. At -2000 the view would start far left of the
  // playfield, and the clamp stops it 128 units outside.
  c.xLock = false;
  c.x = -2000;
  ScreenUpdate();
  EXPECT_DOUBLE_EQ(w.view.x, -128);
  // When no x satisfies both bounds the right one wins: the view's right edge ends at 1200 + 128.
  c.zoom = 3;  // wider than the playfield and both margins: the bounds cross
  ScreenUpdate();
  EXPECT_TRUE(std::isfinite(w.view.x));
  EXPECT_DOUBLE_EQ(w.view.x, 1200 - w.view.w + 128);

  // Without the clamp the view is simply centred on the camera, even below the floor.
  c.clampIt = false;
  c.y = 5000;
  ScreenUpdate();
  EXPECT_DOUBLE_EQ(w.view.y, 5000 - w.view.h / 2);
}

// Zoom moves by a fixed step of 0.2 a frame. From 0.6 a full step would overshoot to 0.4, so the
// last one is cut short to land on 0.5.
TEST_F(CameraTest, ZoomEasesAndLandsOnItsTarget) {
  Camera& c = cam();
  c.zoom = c.zoomTarget = 1.2;
  CameraZoom(0.5, 0.2);
  const double expected[] = {1.0, 0.8, 0.6, 0.5, 0.5};
  for (double e : expected) {
    RunFrames(1);
    EXPECT_NEAR(c.zoom, e, 1e-12);
  }
  EXPECT_EQ(c.zoom, 0.5) << "exactly on target, no drift";
  EXPECT_DOUBLE_EQ(w.view.w, 1200 * 0.5);

  CameraZoom(0.5, 0.2, true);  // same target and speed: nothing, instant included
  // The zoom is moved off its target by hand, so a repeated call that did anything would show.
  // Only a new target, 0.9, makes the instant flag take effect.
  c.zoom = 0.7;
  CameraZoom(0.5, 0.2, true);
  EXPECT_EQ(c.zoom, 0.7);
  CameraZoom(0.9, 0.2, true);
  EXPECT_EQ(c.zoom, 0.9);
}

// The second call raises the strength from 5 to 10 but keeps the hold of 10 frames set by the
// first. The shake then stays at 10 for those frames and falls by 1 in each of the next ten.
TEST_F(CameraTest, ShakeHoldsThenDecaysOnlyDuringARun) {
  Camera& c = cam();
  ScreenShake(20);
  EXPECT_EQ(c.shake, 0) << "ignored while waiting";
  GameStateSet("running");
  ScreenShake(5, 10);
  ScreenShake(10);
  EXPECT_EQ(c.shake, 10);
  EXPECT_EQ(c.shakeHold, 10);
  for (int f = 0; f < 10; f++) {
    RunFrames(1);
    EXPECT_EQ(c.shake, 10);
    EXPECT_LT(std::abs(c.xShake), 10);
    EXPECT_LT(std::abs(c.yShake), 10);
  }
  for (int f = 1; f <= 10; f++) {
    RunFrames(1);
    EXPECT_EQ(c.shake, 10 - f);
  }
  RunFrames(1);
  EXPECT_EQ(c.xShake, 0);
  EXPECT_EQ(c.yShake, 0);
}

// Bands are 512 units high and start at multiples of 512: a view top of -600 falls in the band at
// -1024. Tiles belong to the band, not to the view, so they don't change while scrolling. With n =
// top / 512 the left tile is (1 - n) mod 3 and the right one (n + 1) mod 3; n = -2 gives 0 and 2.
TEST_F(CameraTest, SideWallBandsKeepTheirTiles) {
  struct Band {
    double top;
    int left, right;
  };
  struct Case {
    const char* what;
    double viewY, viewH;
    std::vector<Band> bands;
  } cases[] = {
      {"the example view", -600, 900, {{-1024, 0, 2}, {-512, 2, 0}, {0, 1, 1}}},
      {"below the floor line", 700, 900, {{0, 1, 1}, {512, 0, 2}, {1024, 2, 0}}},
      {"a band below the view is not drawn", -1000, 10, {{-1024, 0, 2}}},
      {"far up the shaft", -100000, 1920,
       {{-100352, 2, 0}, {-99840, 1, 1}, {-99328, 0, 2}, {-98816, 2, 0}, {-98304, 1, 1}}},
  };
  Game& g = the<Game>();
  // No frame has run here, so the playfield edges are set by hand.
  g.width = 1000, g.left = 100, g.right = 1100;
  const int tiles = w.sprites.Find("wallTiles");
  for (const Case& c : cases) {
    // Writing the view and calling Draw directly keeps the camera from placing the view again in
    // between.
    w.view.y = c.viewY, w.view.h = c.viewH;
    w.draw.Reset();
    cam().Draw();
    std::vector<DrawCmd> sprites;
    for (const DrawCmd& d : w.draw.commands())
      if (d.type == DrawCmd::Sprite) sprites.push_back(d);
    ASSERT_EQ(sprites.size(), c.bands.size() * 2) << c.what;
    for (size_t i = 0; i < c.bands.size(); i++) {
      // Each band draws its left wall first, then its right one.
      const DrawCmd& l = sprites[2 * i];
      const DrawCmd& r = sprites[2 * i + 1];
      EXPECT_EQ(l.id, tiles);
      EXPECT_EQ(l.f[2], c.bands[i].top) << c.what;
      EXPECT_EQ(l.f[0], c.bands[i].left) << c.what << " band " << i;
      EXPECT_EQ(r.f[0], c.bands[i].right) << c.what << " band " << i;
      EXPECT_EQ(l.f[1], 0) << "left wall at the playfield's left - 100";
      EXPECT_EQ(l.f[3], 1);
      EXPECT_EQ(r.f[1], 1200) << "right wall at the playfield's right + 100";
      EXPECT_EQ(r.f[3], -1) << "mirrored";
    }
  }
}

TEST_F(CameraTest, FollowsPansAndPinsToThePlayfieldCentre) {
  RunFrames(1);  // the playfield edges are computed in the first end step
  Camera& c = cam();
  Player* p = w.create<Player>(900, -4000);
  c.track = p->handle();
  c.useLerp = false;
  // The pan offset moves 100 units a frame towards -300, so the target is -4100 after one frame
  // and -4300 after three.
  CameraPan(0, -300, 100);
  RunFrames(1);
  EXPECT_EQ(c.yoff, -100);
  EXPECT_EQ(c.y, -4100);
  EXPECT_EQ(c.x, 600) << "x pinned to the playfield centre";
  RunFrames(2);
  EXPECT_EQ(c.y, -4300);

  // Focusing on the tracked player releases x from the centre, and easing covers a tenth of the
  // remaining distance: x goes from 600 to 630, y from -4300 towards -5300 - 300 = -5600, so to
  // -4430.
  c.focusTracked = true;
  c.useLerp = true;
  p->y = -5300;
  RunFrames(1);
  EXPECT_NEAR(c.x, 600 + 0.1 * 300, 1e-9);
  EXPECT_NEAR(c.y, -4300 + 0.1 * (-5600 + 4300), 1e-9);

  w.destroy(p);
  RunFrames(1);
  EXPECT_EQ(c.ty, -5600) << "a lost track leaves the target where it was";
}

// Of each 100 units the view rises, the background follows by 90 and the planet by 80. A second
// placement in the same frame must not add another 90.
TEST_F(CameraTest, BackdropScrollsWithTheCameraOncePerFrame) {
  Camera& c = cam();
  Game& g = the<Game>();
  c.useLerp = false;
  c.tx = 600, c.ty = -3000;
  RunFrames(1);
  const double bg = g.yBg, planet = g.yPlanet;
  c.ty = -3100;
  RunFrames(1);
  EXPECT_NEAR(g.yBg - bg, -90, 1e-9);
  EXPECT_NEAR(g.yPlanet - planet, -80, 1e-9);

  // A GUI-scale change or a resize places the view again; the backdrop still moves once a frame.
  GameStateSet("running");
  c.ty = -3200;
  RunFrames(1);
  EXPECT_NEAR(g.yBg - bg, -180, 1e-9);
  w.windowWidth = 400;
  c.ty = -3300;
  RunFrames(1);
  EXPECT_TRUE(Logged("ScreenScale: 400 x 800"));
  EXPECT_NEAR(g.yBg - bg, -270, 1e-9);

  c.ty = 0;  // near the floor the clamp moves the top: no scroll
  RunFrames(1);
  const double clamped = g.yBg;
  c.ty = 100;
  RunFrames(1);
  EXPECT_EQ(g.yBg, clamped);
}

TEST_F(CameraTest, AResizedWindowIsFollowedNextFrame) {
  w.windowWidth = 600;
  RunFrames(1);
  EXPECT_TRUE(Logged("ScreenScale: 600 x 800"));
  EXPECT_DOUBLE_EQ(w.view.w, 1200 * the<Camera>().zoom) << "narrow windows keep 1200 units across";
  EXPECT_DOUBLE_EQ(w.guiWidth, 1200);
}

// The alarm fires on its 60th frame, so 59 frames must still show no stick. Easing is switched off
// first to prove that the alarm switches it on.
TEST_F(CameraTest, AlarmOneBringsTheStickAndTheSlowZoom) {
  Camera& c = cam();
  c.useLerp = false;
  c.alarm[1] = 60;
  RunFrames(59);
  EXPECT_EQ(w.count<Thumbstick>(), 0);
  RunFrames(1);
  ASSERT_EQ(w.count<Thumbstick>(), 1);
  const Thumbstick* t = w.first<Thumbstick>();
  EXPECT_EQ(t->x, c.x);
  EXPECT_EQ(t->y, c.y);
  EXPECT_TRUE(c.useLerp);
  EXPECT_EQ(c.zoomTarget, 1.2);
  EXPECT_EQ(c.zoomSpeed, 0.005);
  EXPECT_GE(c.alarm[2], 119) << "the phone drops two seconds later";
}

}  // namespace
