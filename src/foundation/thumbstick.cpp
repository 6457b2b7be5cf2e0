/*
 * Turns the pointer into a stick deflection and hands it to the characters. Each step first
 * settles the stick's look, then measures the finger from the centre as an angle and a clamped
 * length, and writes the result to the characters as ratios of the usable radius. Settings change
 * the type and the target scale, and later steps ease the drawn scale toward that target. Drawing
 * only reads the state the last step left behind.
 */
#include "foundation/thumbstick.h"

#include <cmath>

#include "engine/math.h"
#include "engine/to_int.h"
#include "engine/world.h"
#include "foundation/easing.h"
#include "foundation/mixer.h"
#include "foundation/settings.h"
#include "gameplay/player/character.h"
#include "gameplay/player/faces.h"
#include "gameplay/player/held_items.h"
#include "gameplay/player/player.h"
#include "gameplay/world/knockback.h"
#include "interface/phone_interface.h"

namespace {

constexpr double kTopZone = 256;      // world units below the view's top where a press does not count
constexpr double kHomeLift = 256;     // the fixed centre sits this far above the GUI's bottom
constexpr double kDriftSlack = 100;   // type 2: how far past the rim the finger may go before the centre follows
constexpr double kDriftEdge = 150;    // type 2: the centre keeps this far from the GUI's edges
constexpr double kSpinToRoll = 1440;  // degrees turned one way for a roll (four whole turns)

// Any finite JSON number is accepted; a string such as "2" gives the fallback. The finite check
// comes before the conversion to int.
int SettingInt(const char* key, int fallback) {
  const auto v = CfgGet(key, fallback);
  return v.is_number() && std::isfinite(v.get<double>()) ? to_int(v.get<double>()) : fallback;
}

double SettingNumber(const char* key, double fallback) {
  const auto v = CfgGet(key, fallback);
  return v.is_number() && std::isfinite(v.get<double>()) ? v.get<double>() : fallback;
}

void StepStick(Thumbstick& t) {
  World& w = world();
  const double guiW = w.guiWidth, guiH = w.guiHeight;

  // Appearance.
  if (t.hide) {
    t.alpha = Reach(t.alpha, 0, 0.05);
    if (t.alpha <= 0) {
      w.destroy(&t);
      return;
    }
  } else if (w.count<PhoneInterface>() > 0) {
    // Only the look is reset here: an active stick still reads input below, and its fade-in starts
    // from zero once the phone is gone.
    t.visible = false;
    t.alpha = 0;
    t.xGui = guiW / 2;
    t.yGui = guiH - kHomeLift * t.scale;
  } else if (!t.active) {
    t.alpha = Reach(t.alpha, 0, 0.05);
  } else {
    t.visible = true;
    t.alpha = Reach(t.alpha, 0.2, 0.01);
    t.scale = Reach(t.scale, t.scaleTarget, 0.1);
  }

  if (t.ignoreFor > 0 || !t.active) {
    // Counts down even while the stick is inactive, so both waits can run out together.
    if (t.ignoreFor > 0) t.ignoreFor -= 1;
    return;
  }

  const bool held = w.input.ButtonDown(0), pressed = w.input.ButtonPressed(0), released = w.input.ButtonReleased(0);
  const double mx = mouse_gui_x(), my = mouse_gui_y();
  const double usable = t.radius * t.scale;

  if (pressed) {
    // Leaves before isHeld is set, so dragging on from a refused press does not steer either.
    if (mouse_y() - w.view.y < kTopZone) return;
    SoundPlay(sound_stick_press);
    SoundLoop(sound_jet_thrust, 0, 0.5);
    MixerStopLoopBySfxId(sound_jet_idle, 10);
    t.xGui = mx, t.yGui = my;
    t.used = t.isHeld = true;
  }

  if (held && t.isHeld) {
    t.angle = point_direction(t.xGui, t.yGui, mx, my);
    t.rawLength = point_distance(t.xGui, t.yGui, mx, my);
    t.length = clampd(t.rawLength, 0, usable);
    // At scale 0.9 the usable length is 115.2, so the centre follows once the finger is more than
    // 215.2 away. It then covers 5% of the gap a frame: a finger 300 to the right pulls it 15.
    if (t.type == 2) {
      if (t.rawLength > t.length + kDriftSlack) {
        t.xGui = clampd(t.xGui + (mx - t.xGui) * 0.05, kDriftEdge, guiW - kDriftEdge);
        t.yGui = clampd(t.yGui + (my - t.yGui) * 0.05, kDriftEdge, guiH - kDriftEdge);
      }
    } else if (t.type == 0) {
      t.xGui = guiW / 2, t.yGui = guiH - kHomeLift;
    }
  }

  // Springs back by a fifth a frame: 100, 80, 64. A release clears `used` further down, so its own
  // frame still hands over the full deflection.
  if (!t.used) t.length += (0 - t.length) * 0.2;
  // A stick sized to nothing has no usable length; it then hands over no deflection.
  t.lenRatio = usable > 0 ? t.length / usable : 0;

  if (released) {
    t.isHeld = false;
    if (t.active && !t.hide) {
      const double angle = t.angle;
      w.with<Player>([angle](Player& p) { PlayerStickDrop(p, angle); });
      SoundPlay(sound_stick_release);
      SoundLoop(sound_jet_idle, 0, 1);
      MixerStopLoopBySfxId(sound_jet_thrust, 10);
      t.used = false;
    }
  }

  const double xr = usable > 0 ? eng::dcos(t.angle) * t.length / usable : 0;
  // Negated because angles run counter-clockwise while y grows downward: 90 degrees at half length
  // gives -0.5.
  const double yr = usable > 0 ? -eng::dsin(t.angle) * t.length / usable : 0;
  const double value = t.lenRatio;
  w.with<Character>([&](Character& c) {
    // A character without control keeps its old ratios, yet stickValue is still updated.
    if (c.noControlFor <= 0) c.xStickRatio = xr, c.yStickRatio = yr;
    c.stickValue = value;
  });

  if (held) {
    const double d = angle_difference(t.angle, t.anglePrev);
    if (d != 0) {
      // A change of direction restarts the sum, and that turn itself is not counted. A still
      // finger leaves the sum alone.
      if (sign(d) != t.rDir) {
        t.rotation = 0;
        t.rDir = sign(d);
      } else {
        t.rotation += std::abs(d);
        // Must be exceeded: in steps of 10 degrees, 144 counted steps make exactly 1440 and the
        // 145th triggers the roll.
        if (t.rotation > kSpinToRoll) {
          w.with<Character>([](Character& c) {
            Roll(c, 360, 8);
            EmotionSet(c, EYES_PURCHASE, MOUTH_PICKUP, 90);
          });
          t.rotation = 0;
        }
      }
    }
  } else {
    t.rotation = 0;
  }
  t.anglePrev = t.angle;
}

}  // namespace

void Thumbstick::Create() {
  visible = false;
  const auto v = CfgGet("stickVisible", true);
  cfgVisible = v.is_boolean() ? v.get<bool>() : true;
  xGui = world().guiWidth / 2;
  yGui = world().guiHeight - kHomeLift * scaleTarget;
  StickApplySettings();
}

void Thumbstick::DrawGui() {
  if (!cfgVisible) return;
  static const SpriteRef bg("sprite_controller_bg"), indicator("sprite_controller_indicator");
  draw_sprite_ext(bg.id(), 0, xGui, yGui, scale, scale, 0, c_white, alpha);
  // Uses the clamped length, so the knob stops at the rim when the finger goes beyond it.
  draw_sprite_ext(indicator.id(), 0, xGui + lengthdir_x(length, angle),
                  yGui + lengthdir_y(length, angle), scale, scale, 0, c_white, alpha);
}

void StickSetup(int type, double size) {
  world().with<Thumbstick>([&](Thumbstick& t) {
    t.scaleTarget = size;
    t.type = type;
    if (type == 0) t.xGui = world().guiWidth / 2, t.yGui = world().guiHeight - kHomeLift;
  });
}

void StickApplySettings() { StickSetup(SettingInt("stickType", 1), SettingNumber("stickSize", 0.9)); }

void ThumbstickStep() { world().with<Thumbstick>(StepStick); }
