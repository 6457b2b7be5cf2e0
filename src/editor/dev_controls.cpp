/*
 * Maps the developer keys to actions on the running world, and holds the playfield resize and some
 * debug drawing. DevControls looks at the input of the current frame; most commands need Ctrl as
 * well, and the number pad kits need a game in progress. The resize keys go through
 * GameWidthChange, which works out the edges from the new width and copies them to the live
 * objects, so that the two stay in step.
 */
#include "editor/dev_controls.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "editor/editor.h"
#include "engine/math.h"
#include "engine/world.h"
#include "foundation/camera.h"
#include "foundation/config.h"
#include "foundation/draw_helpers.h"
#include "foundation/easing.h"
#include "foundation/files.h"
#include "foundation/settings.h"
#include "foundation/thumbstick.h"
#include "gameplay/player/faces.h"
#include "gameplay/player/held_items.h"
#include "gameplay/player/player.h"
#include "gameplay/run/game.h"
#include "gameplay/world/object.h"
#include "interface/chat_bubble.h"

bool CtrlHeld(Input& in) { return in.KeyDown("Left Ctrl") || in.KeyDown("Right Ctrl"); }

namespace {

// The test kits of the number pad: what every player takes in hand, with a random look.
struct TestKit {
  const char* key;
  const char* item;
};
constexpr TestKit kTestKits[] = {{"Keypad 1", "wpnUzi"},
                                 {"Keypad 2", "chainsaw"},
                                 {"Keypad 3", "lightsaber"},
                                 {"Keypad 5", "wpnBlaster"},
                                 {"Keypad 6", "wpnBazooka"}};

constexpr double kWidthStep = 6;    // world units a frame while Ctrl+Up or Ctrl+Down is held
constexpr double kHelloDist = 256;  // the test bubble's distance above the player

}  // namespace

void DevControls() {
  Input& in = world().input;
  const bool ctrl = CtrlHeld(in);

  if (in.KeyPressed("O")) world().with<Player>([](Player& p) { Chat(&p, "HELLO?", kHelloDist); });
  if (ctrl && in.KeyPressed("S")) GameSave();
  if (ctrl && in.KeyPressed("L")) {
    if (Camera* cam = world().single<Camera>()) cam->xLock = !cam->xLock;
  }
  // KeyDown, not KeyPressed, so the change repeats for as long as the keys are held: ten frames
  // widen the playfield by 60.
  if (ctrl && in.KeyDown("Up")) {
    GameWidthChange(kWidthStep);
    ScreenShake(10);
  }
  if (ctrl && in.KeyDown("Down")) {
    GameWidthChange(-kWidthStep);
    ScreenShake(10);
  }
  if (ctrl && in.KeyPressed("T")) {
    const nlohmann::json now = CfgGet("stickVisible", true);
    // A stored value that is not a boolean counts as visible, so the first press then hides the
    // stick. The new value goes both to the settings and to any live thumbstick, which shows the
    // change without being made again.
    const bool visible = !(now.is_boolean() ? now.get<bool>() : true);
    CfgSet("stickVisible", visible);
    world().with<Thumbstick>([&](Thumbstick& t) { t.cfgVisible = visible; });
  }
  if (GameIsRunning()) {
    for (const TestKit& kit : kTestKits) {
      if (!in.KeyPressed(kit.key)) continue;
      world().with<Player>([&](Player& p) {
        if (p.isDummy) return;  // the character cards are players too, but not in a run
        EquipById(p, kit.item);
        CharSet(p, world().random.choose<std::string>({"dog", "cat", "pig"}));
      });
    }
  }
  if (GameState(GAME_TEST) && in.KeyPressed("Escape")) EditorStopTesting();
  if (in.KeyPressed("I")) {
    Log(AngleCloserRatio(30, 100, 0.5));
    Log(AngleCloserRatio(30, 360, 0.5));
  }
  if (ctrl && in.KeyPressed("R")) world().RequestRestart();
}

// The edges are derived from the clamped width, which keeps the centre at 600: going from 1200 to
// 1206 puts left at -3 and right at 1203. Top and bottom come from the view, not from `delta`.
void GameWidthChange(double delta) {
  Game& g = the<Game>();
  const double width = std::clamp(g.width + delta, kMinGameWidth, kMaxGameWidth);
  // The two differ just when the clamp cut the step, as at 4800 with +6.
  if (width != g.width + delta) Log("GameWidthChange: the playfield stays " + LogText(width) + " wide");
  g.width = width;
  g.left = (1200 - g.width) / 2;
  g.right = g.left + g.width;
  const ViewRect& v = world().view;
  g.top = v.y;
  g.bottom = v.y + v.h;
  g.center = g.left + g.width / 2;
  g.middle = v.h / 2;
  world().with<Object>([&](Object& o) {
    o.gbLeft = g.left;
    o.gbRight = g.right;
  });
}

bool DevMode() { return false; }
bool IsDevMode() { return false; }
bool DevBug() {
  const Config* c = world().single<Config>();
  return c && c->debug;
}

// Leaves the current draw colour set to `colour`, and draws with whatever alpha is in force.
void draw_test_line(double x, double y, double angle, double length, int colour) {
  draw_set_colour(colour);
  world().draw.Line(x, y, x + lengthdir_x(length, angle), y + lengthdir_y(length, angle), 1, colour, draw_get_alpha());
}

void Line::Create() { depth = -9999; }

// The line runs from edge to edge, so `x` places only the caption. Alignment goes back to left
// afterwards, so that text drawn later is not centred by accident.
void Line::DrawEnd() {
  const Game* g = world().single<Game>();
  if (!g) return;
  world().draw.Line(g->left, y, g->right, y, 1, color, 1);
  if (text.empty()) return;
  draw_set_halign(HAlign::Center);
  draw_set_colour(color);
  draw_text_outline(x, y, text);
  draw_set_halign(HAlign::Left);
}
