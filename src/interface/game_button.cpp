#include "interface/game_button.h"

#include "engine/draw.h"
#include "engine/sprites.h"
#include "engine/world.h"
#include "foundation/config.h"
#include "foundation/easing.h"
#include "foundation/mixer.h"
#include "foundation/sounds.h"
#include "gameplay/run/game.h"
#include "gameplay/world/hooks.h"
#include "interface/interface_input.h"

namespace {
constexpr int kTouchedGreen = 1876042;
constexpr double kRestScale = 0.9;
}  // namespace

void GameButton::Create() {
  Object::Create();
  ID = "";
  scale = 0;
  scaleBump = 0;
  angle = 0;
  isSolid = false;
  isStatic = true;
  sprite_index = sprite_find("sprite_game_button");
  mask_index = sprite_find("sprite_controller_indicator");  // the knob's circle, scaled with the button
  ObjectSyncDrawn(*this);
}

void GameButton::Step() {
  if (freezeFor > 0) return;
  // A paused player touching it would otherwise set it off and send the pause menu away under a game that
  // stays paused.
  if (GameIsPaused()) return;

  if (hide) {
    scale = Reach(scale, 0, 0.04);
    if (scale == 0) world().destroy(this);
    return;
  }

  // The breath: ±0.05 about the target with the global wobble clock.
  scale = Reach(scale, kRestScale + scaleBump, 0.1) + the<Config>().sin01 * 0.05;

  // A button placed in the set being edited shows itself and holds still: neither a touch nor the edge of
  // the editor's view sets it off, so it stays in the set.
  if (GameState(GAME_EDITOR)) {
    focused = false;
    focusTime = 0;
    return;
  }

  const bool wasFocused = focused;
  focused = ObjectTouchesPlayer(*this);
  const ViewRect& v = world().view;
  if (y > v.y + v.h) {
    hide = true;
    Sound(sound_shop_close);
    GameButtonActivated(*this);
  } else if (focused) {
    if (!wasFocused) Sound(sound_page_turn_1);
    scaleBump = Reach(scaleBump, 0.5, 0.2);
    focusTime += 1;
    if (focusTime > actTime) {
      scaleBump = 1;
      hide = true;
      freezeFor = 2;  // the pop is held two frames before it shrinks away
      Sound(sound_shop_close);
      GameButtonActivated(*this);
    }
  } else {
    focusTime = 0;
    angle = Reach(angle, 0, 10);  // unwinds the spin, every turn of it
  }
}

void GameButton::Draw() {
  int tint = c_white;
  if (focused) {
    tint = kTouchedGreen;
    if (!hide) angleSpd = Reach(angleSpd, 5, 0.1);
  } else {
    angleSpd = Reach(angleSpd, 0, 0.1);
  }
  draw_sprite_ext(sprite_find("sprite_controller_bg"), 0, x, y, image_xscale, image_yscale, angle, tint, 1);
  draw_sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle, tint, image_alpha);
}
