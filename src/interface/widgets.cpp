#include "interface/widgets.h"

#include "engine/math.h"
#include "engine/to_int.h"
#include "engine/world.h"
#include "foundation/easing.h"
#include "interface/phone_interface.h"

namespace {
constexpr int kLitYellow = 65535;
constexpr int kOffGrey = 8421504;
}  // namespace

void Element::EndStep() {
  left = x - width * 0.5;
  right = x + width * 0.5;
  top = y - height * 0.5;
  bottom = y + height * 0.5;
  // Interface time: frames, whatever the game's time scale.
  scale = Reach(scale, scaleTarget, 0.1);
  finalScale = scale + scaleBump;
  image_xscale = image_yscale = finalScale;
  scaleBump = Reach(scaleBump, 0, scaleBumpDecay);
}

void Button::Create() {
  Element::Create();
  width = height = 140;
}

void Button::Step() { image_blend = isOn ? c_white : kOffGrey; }

void Button::DrawEnd() {
  Element::DrawEnd();
  if (sprite_index >= 0) {
    draw_self(*this);
  } else {
    World& w = world();
    w.draw.Rect(left, top, right, bottom, isOn ? kLitYellow : c_white, draw_get_alpha(), false);
    w.draw.Rect(left, top, right, bottom, kOffGrey, draw_get_alpha(), true);
  }
  if (!title.empty()) {
    const DrawState before = world().drawState;
    draw_set_colour(c_black);
    draw_set_halign(HAlign::Center);
    draw_set_valign(VAlign::Middle);
    // The caption grows in with the button but does not take the tap's bump.
    draw_text_transformed(x, y, title, scale, scale, 0);
    world().drawState = before;
  }
}

void ControlsSelect::Create() {
  Button::Create();
  depth = -9999;
  sprite_index = sprite_find("sprite_phone_frame");  // drawn in the draw-end pass, tinted by the choice
  xStick = xCard = x;
  yStick = yCard = y;
  scaleBumpDecay = 0.02;
  actScaleBump = 0.1;
}

void ControlsSelect::Step() {
  World& w = world();
  // The stick sits on the card: a card that slides in with its menu or page takes the stick along.
  xStick += x - xCard;
  yStick += y - yCard;
  xCard = x;
  yCard = y;

  // Small on the phone's controls page, large on the pause menu's controls screen; the chosen one larger.
  const double s = (w.count<PhoneInterface>() > 0 ? 0.35 : 0.8) + 0.05 * (isOn ? 1 : 0);
  scale = s;
  width = 320 * s;
  height = 620 * s;
  stickScale = 0.6 * s;
  stickRad = 128 * stickScale;
  left = x - width * 0.5;
  right = x + width * 0.5;
  top = y - height * 0.5;
  bottom = y + height * 0.5;

  if (stickFreeze > 0) {
    stickFreeze -= 1;
  } else {
    alpha = Reach(alpha, 1, 0.05);
    if (alpha == 1) stickDist = Reach(stickDist, 1, 0.05);
    if (stickDist == 1) stickAngle += angleSpd * angleDir;
  }

  const int type = to_int(value.number);
  if (type == 0) {
    // The fixed stick circles in place and turns back at random, at least 61 frames apart.
    xStick = x;
    yStick = y + 80 * s;
    angleSpd = 3;
    if (step > 60 && w.random.irandom(20) == 0) {
      step = 0;
      angleDir = -angleDir;
    }
  } else if (type == 1) {
    // Every 200 frames the stick vanishes and comes back where another touch lands.
    if (step % 200 == 0) {
      const int a = w.random.irandom(4), b = w.random.irandom(4);
      const int c = w.random.irandom(3), d = w.random.irandom(4);
      xStick = x + 20 * (a - b);
      yStick = y + 64 * s + 20 * (c - d);
      stickFreeze = 10;
      angleSpd = 0;
      stickDist = 0;
      alpha = 0;
      angleDir = -angleDir;
    } else {
      angleSpd = 3;
    }
  } else if (type == 2) {
    // The stick drifts after the knob, 3 units a frame, once the knob is out.
    angleSpd = 2;
    if (step % 200 == 0) angleDir = -angleDir;
    if (stickDist == 1) {
      xStick += lengthdir_x(3, stickAngle);
      yStick += lengthdir_y(3, stickAngle);
    } else {
      xStick = x;
      yStick = y + 64 * s;
    }
  }

  xStick = clampd(xStick, left + 40, right - 40);
  yStick = clampd(yStick, top + 60, bottom - 60);
  step += 1;
}

void ControlsSelect::DrawEnd() {
  draw_sprite_ext(sprite_index, 0, x, y, scale + scaleBump, scale + scaleBump, image_angle,
                  isOn ? kLitYellow : c_white, 1);
  // The knob's reach takes the card's scale twice (stickRad already holds it); the demo is drawn so.
  const double d = stickDist * stickRad * scale;
  draw_sprite_ext(sprite_find("sprite_controller_bg"), 0, xStick, yStick, stickScale + scaleBump,
                  stickScale + scaleBump, 0, c_white, alpha);
  draw_sprite_ext(sprite_find("sprite_controller_indicator"), 0, xStick + lengthdir_x(d, stickAngle),
                  yStick + lengthdir_y(d, stickAngle), stickScale, stickScale, 0, c_white, alpha);
}
