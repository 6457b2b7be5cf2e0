/*
 * Runs a count-up in Step and paints its present state in DrawEnd. Step moves the shown score
 * toward the total, plays the sounds and starts the star's entrance. DrawEnd also carries the
 * star's shrinking and slow spin, so those advance with each draw, even while Step is held back.
 * The two meet in the counter, bounce and star fields.
 */
#include "interface/score_widget.h"

#include <cmath>
#include <string>

#include "engine/draw.h"
#include "engine/math.h"
#include "engine/sprites.h"
#include "engine/text.h"
#include "engine/world.h"
#include "foundation/config.h"
#include "foundation/draw_helpers.h"
#include "foundation/easing.h"
#include "foundation/files.h"
#include "foundation/helpers.h"
#include "foundation/mixer.h"
#include "foundation/sounds.h"
#include "foundation/stats.h"

namespace {

constexpr double kTilt = 5;             // degrees, counter-clockwise
constexpr int kLineOutline = 4462160;  // dark purple
constexpr int kStarDelay = 18;          // frames from the star's entrance to its hit sound

// The point `dist` out from (x, y) toward `angle` degrees.
Vec2 Out(double x, double y, double dist, double angle) {
  return {x + lengthdir_x(dist, angle), y + lengthdir_y(dist, angle)};
}

void ScoreLine(double x, double y, double value) {
  draw_text_outline_transformed(x, y, LogText(value), 2, kLineOutline, 1, kTilt, 8);
}

}  // namespace

void ScoreWidget::Create() {
  Element::Create();
  interactive = false;
  width = 256;
}

void ScoreWidget::Step() {
  if (!interactive) return;
  if (newBest && !starBounced) {
    Sound(sound_hit, kStarDelay, 0.6);
    starScale = 4;
    starBounced = true;
  }
  scoreBounce = Reach(scoreBounce, 0, 0.1);
  // Taken before the counter moves, so it is still true below in the step that reaches the total
  // and false in the next: the pop fires once per count.
  counting = scoreCounter != totalScore;
  if (scoreCounter != totalScore && std::fmod(the<Config>().step, 2) == 0) {
    Sound(sound_count_tick);
    starAngle += 5;
    // At 12 a step a total of 30 shows 12, 24, 30: the last move is cut short to land exactly,
    // which the equality test below relies on.
    scoreCounter = Reach(scoreCounter, totalScore, scoreSpeed);
  }
  if (scoreCounter == totalScore && counting) {
    scoreBounce = 0.3;  // the digits pop once when the count arrives
    counting = false;
  }
}

void ScoreWidget::DrawEnd() {
  World& w = world();
  const DrawState saved = w.drawState;
  draw_set_colour(c_white);
  draw_set_valign(VAlign::Middle);
  draw_set_halign(HAlign::Right);

  draw_sprite_ext(sprite_find("sprite_score_bg"), 0, x, y, 1.4, 1, kTilt, c_white, 1);

  const Vec2 p = Out(x, y, 210, kTilt - 4);
  draw_set_font(font_score);
  const double digits = 1 + scoreBounce;
  draw_text_transformed(p.x, p.y, string_leading(scoreCounter, 4), digits, digits, kTilt);
  if (newBest) {
    // Going from 4 to 1 by 0.15 takes 20 draws, so the hit sound, 18 frames in, falls just as the
    // star settles.
    starScale = Reach(starScale, 1, 0.15);
    starAngle += 1;
    draw_sprite_ext(sprite_find("sprite_icon_star"), 0, p.x - 20, p.y - 110, starScale, starScale, starAngle,
                    c_white, 1);
  }
  if (scoreRank != 0) {
    draw_set_colour(kAmber);
    draw_text_transformed(p.x - 10, p.y + 45, "#" + std::to_string(scoreRank), 0.5, 0.5, kTilt);
  }

  draw_set_colour(c_white);
  draw_set_font(font0);
  draw_set_halign(HAlign::Left);
  // Gems sit at 175 degrees and distance at 195, 10 to either side of 185, the plate's own left
  // once it is tilted by 5.
  const Vec2 g = Out(x, y, 200, 180 - 10 + kTilt);
  draw_sprite_ext(sprite_find("sprite_ui_gems"), 0, g.x, g.y, 0.6, 0.6, kTilt, c_white, 1);
  ScoreLine(g.x + 30, g.y, Stat(STAT_GEMS_COLLECTED));
  const Vec2 d = Out(x, y, 200, 180 + 10 + kTilt);
  ScoreLine(d.x + 30, d.y, Stat(STAT_DIST));
  draw_sprite_ext(sprite_find("sprite_ui_height"), 0, d.x, d.y, 0.6, 0.6, kTilt, c_white, 1);

  w.drawState = saved;
}
