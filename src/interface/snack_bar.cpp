/*
 * Puts up short messages and takes them down again. Snack sets the older bars to leave and then
 * makes the new one. From there EndStep runs the timers, measures the lines, slides the icon and
 * destroys the bar, while DrawGui paints from the heights and position EndStep left. The hide
 * functions set a flag, which EndStep turns into the slide out.
 */
#include "interface/snack_bar.h"

#include "engine/draw.h"
#include "engine/world.h"
#include "foundation/draw_helpers.h"
#include "foundation/easing.h"
#include "foundation/helpers.h"

namespace {

constexpr double kBarHeight = 120;      // GUI px: the band's height
constexpr double kTextAbove = 70;  // GUI px: the first line's centre above the GUI's bottom
constexpr double kWrapMargin = 120;
constexpr double kBarDepth = -9999;
constexpr double kIconDrawScale = 1.2;  // on top of iconScale; mirrored across

}  // namespace

void SnackBar::Create() { depth = kBarDepth; }

void SnackBar::EndStep() {
  padd = 20;
  iconSize = 128;
  width = maxWidth = 256;

  // A lower serial means an older bar. While one is neither ready nor leaving, this bar skips its
  // timers, measuring and slide; once the way is free the flag drops and it does not wait again.
  if (waitForOthers) {
    bool busy = false;
    world().with<SnackBar>([&](SnackBar& o) {
      if (o.serial() < serial() && !o.readyToHide && !o.hide) busy = true;
    });
    if (busy) return;
    waitForOthers = false;
  }

  if (maxTime > 0) {
    maxTime -= 1;
    if (maxTime <= 0) hide = true;
  }
  // Readiness is looked at just in the frame the count reaches 0. A bar not ready then stays until
  // maxTime runs out or a hide call takes it.
  if (duration > 0) {
    duration -= 1;
    if (duration <= 0 && readyToHide) hide = true;
  }

  height = 3 * padd;
  for (int i = 0; i < lineCount; i++) {
    double h = 0;
    if (IsText(i)) {
      h = string_height_ext(Text(i), sep, maxWidth) * scales[size_t(i)] * scale;
    } else {
      h = 128 * scales[size_t(i)] * scale;
    }
    h += adjusts[size_t(i)];
    heights[size_t(i)] = h;
    height += h;
  }

  if (!hide) {
    yoff += (height / 2 - padd - yoff) * 0.15;
  } else {
    // The target lies past the point of removal because easing never quite arrives. With height
    // 100 it heads for -150 and is destroyed below -120; starting from 30 that takes 9 frames.
    yoff += (-1.5 * height - yoff) * 0.2;
    if (yoff < -1.2 * height) {
      world().destroy(this);
      return;
    }
  }

  // A larger yoff lifts the icon: the starting -256 puts y 192 below the GUI's bottom edge.
  y = world().guiHeight - yoff - 64;
  x = maxWidth / 2 + 16;

  if (award > 0) {
    if (!hide && !awardDisplay && yoff < 1) {
      awardDisplay = true;
      awardScale = awardScaleStart;
    }
    if (awardDisplay) {
      awardScale = Reach(awardScale, awardScaleEnd, awardScaleSpeed);
      if (awardScale == awardScaleEnd && --awardDelay <= 0) {
        award--;
        if (award != 0) awardScale = awardScaleStart;
        awardDelay = 10;
        readyToHide = true;
      }
    }
    awardAngle += 3;
  }
}

void SnackBar::DrawGui() {
  World& w = world();
  const double W = w.guiWidth, H = w.guiHeight;
  iconScale = 0.75;

  w.draw.Rect(0, H - kBarHeight, W, H, c_black, 1, false);

  const double iconX = x + iconSize / 2 + iconOffX, iconY = y + height / 2 + iconOffY;
  if (icon >= 0) {
    const double s = iconScale * kIconDrawScale;
    draw_sprite_origin_ext(icon, iconIndex, iconSize / 2, iconSize / 2, iconX, iconY, -s, s, iconAngle - 10, -1, 1);
  }
  if (awardDisplay && awardIcon >= 0) {
    const double off = kIconDrawScale * iconSize / 2 * iconScale;
    draw_sprite_ext(awardIcon, 0, iconX + off, y + height / 2 - off, awardScale, awardScale, awardAngle, c_white, 1);
  }

  const DrawState saved = w.drawState;
  draw_set_halign(HAlign::Center);
  draw_set_valign(VAlign::Middle);
  double lineY = H - kTextAbove;
  for (int i = 0; i < lineCount; i++) {
    const double s = scales[size_t(i)];
    if (IsText(i)) {
      draw_set_colour(colors[size_t(i)]);
      draw_text_ext_transformed(W / 2, lineY, Text(i), sep, W - kWrapMargin, s, s, 0);
    } else {
      // A sprite line: the sprite at its scale, about its own origin on the line's centre.
      draw_sprite_ext(Sprite(i), 0, W / 2, lineY, s, s, angles[size_t(i)], c_white, 1);
    }
    lineY += heights[size_t(i)];
  }
  w.drawState = saved;
}

SnackBar* Snack(std::string_view text, int icon, int /*turns*/, const std::string& theme) {
  // Must come before the create, or the new bar would get the 8 frames and the lower place too.
  // Each further message sets the 8 again, so quick successive ones put off an older bar's
  // leaving, up to its maxTime.
  world().with<SnackBar>([](SnackBar& o) {
    if (!o.hide) o.duration = 8;
    o.depth += 1;
  });
  SnackBar* bar = world().create<SnackBar>(0, 0);
  bar->theme = theme;
  bar->turns = 0;
  if (icon != -1) bar->icon = icon;
  ChatAddLine(*bar, text, kAmber, 0.7);
  bar->text = string_upper(std::string(text));
  bar->duration = 0;
  bar->depth = kBarDepth;
  return bar;
}

void SnacksHideType(const std::string& type) {
  world().with<SnackBar>([&](SnackBar& o) {
    if (!o.hide && o.type == type) o.hide = true;
  });
}

void SnacksHide(bool all) {
  world().with<SnackBar>([&](SnackBar& o) {
    if (o.hide) return;
    if (o.turns > 0 && !all) o.turns--;
    // A bar with 1 turn drops to 0 and leaves in the same call; one with 2 needs two calls. A
    // waiting bar still loses its turns but stays.
    if (all || (o.turns <= 0 && !o.waitForOthers)) o.hide = true;
  });
}
