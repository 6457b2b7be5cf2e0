/*
 * Runs the dimming sheet, the room transition and the progress bar that lie over the game. Each
 * moves its own values a little per step or draw, with a flag (dim or hide) choosing the
 * direction. The transition and the bar destroy themselves once they have left; the sheet stays
 * and merely stops drawing at alpha 0.
 */
#include "interface/overlay.h"

#include <cmath>

#include "engine/world.h"
#include "foundation/camera.h"
#include "foundation/config.h"
#include "foundation/easing.h"
#include "foundation/files.h"

namespace {
constexpr int kBarGreen = 1876042;
constexpr double kBarHome = 128;  // where a bar starts and where a leaving one heads, below the view
}  // namespace

void Overlay::Create() { depth = -65; }

void Overlay::Draw() {
  // The fade advances per draw and leaves faster than it comes: an alphaMax of 0.6 takes 20 draws
  // in and 12 out.
  alpha = dim ? Reach(alpha, alphaMax, 0.03) : Reach(alpha, 0, 0.05);
  if (alpha <= 0) return;
  const ViewRect& v = world().view;
  // 64 to spare on the right and at the bottom, so a view at a fraction of a unit shows no seam.
  draw_sprite_ext(sprite_find("sprite_white_64"), 0, v.x, v.y, v.w / 64 + 1, v.h / 64 + 1, 0, color, alpha);
}

void GameDim(bool flag) {
  if (Overlay* o = world().single<Overlay>()) o->dim = flag;
}

bool room_goto(Room room) {
  if (room != rm_game) {
    Log("room_goto: no room " + std::to_string(room));
    return false;
  }
  world().RequestRestart();
  return true;
}

void Transition::EndStep() {
  // The pause after the room request: 5 steps in which only the logo grows, by 0.375 in all,
  // before the leaving branch starts to shrink it.
  if (frozenFor > 0) {
    frozenFor -= 1;
    logoScale += 0.075;
    return;
  }
  if (!hide) {
    logoAngle += (0 - logoAngle) * 0.15;
    if (logoScale != logoScaleMax) {
      scaleBounce = 0;
      logoScale = Reach(logoScale, logoScaleMax, 0.1);
    } else {
      const Config* cfg = world().single<Config>();
      scaleBounce = std::abs(cfg ? cfg->sin01 : 0) * 0.05;
    }
  } else {
    logoScale -= 0.1;
    if (logoScale < 0.2) alpha -= 0.1;
    if (alpha <= 0.1) {
      world().destroy(this);
      return;
    }
  }
  if (delay > 0) {
    delay -= 1;
  } else if (!hide) {
    if (steamCheck) {
      ready = IsSteamReady();
      steamWait -= 1;
    }
    // steamWait caps the wait for Steam. It counts down only with steamCheck on, and setting hide
    // below keeps the room from being requested twice.
    if (ready || steamWait <= 0) {
      room_goto(roomTo);
      logoScale += 0.1;
      frozenFor = 5;
      hide = true;
    }
  }
}

Transition* RoomTransition(Room room, int delay) {
  const Instance* caller = world().current();
  Transition* t = world().create<Transition>(caller ? caller->x : 0, caller ? caller->y : 0);
  if (!t) return nullptr;
  t->roomFrom = rm_game;
  t->roomTo = room;
  t->delay = delay;
  return t;
}

void ProgressBar::EndStep() {
  const ViewRect& v = world().view;
  x = CameraCenter();
  y = v.y + v.h + yOff;
  if (!hide) {
    yOff += (yOffTarget - yOff) * 0.1;
    if (progress >= 100) {
      // Stays set if progress later falls below 100; hideDelay then pauses where it was.
      completed = true;
      hideDelay -= 1;
      if (hideDelay <= 0) hide = true;
    }
  } else {
    // yOff nears 128 and the bar goes at half its height, so barHeight must stay under 256; a bar
    // 40 high goes once yOff reaches 20.
    yOff += (kBarHome - yOff) * 0.2;
    // The easing only approaches its home; the bar is gone once its top edge has left the view.
    if (yOff - barHeight / 2 >= 0) world().destroy(this);
  }
}

void ProgressBar::DrawEnd() {
  if (item.is_null()) return;
  World& w = world();
  const double l = x - barWidth / 2, t = y - barHeight / 2;
  // A bar 400 wide at progress 25 fills 100; the clamp keeps the fill inside the outline for
  // values below 0 or above 100.
  const double filled = barWidth * std::clamp(progress, 0.0, 100.0) / 100;
  if (filled > 0) w.draw.Rect(l, t, l + filled, t + barHeight, kBarGreen, 1, false);
  w.draw.Rect(l, t, l + barWidth, t + barHeight, c_black, 1, true);
  const DrawState before = w.drawState;
  draw_set_colour(c_black);
  draw_set_alpha(1);
  draw_set_halign(HAlign::Center);
  draw_set_valign(VAlign::Middle);
  draw_text_transformed(x, y, completed ? "COMPLETED" : LogText(progress) + "%", 1, 1, 0);
  draw_set_valign(VAlign::Bottom);
  draw_text_transformed(x, t, title, 0.8, 0.8, 0);
  w.drawState = before;
}
