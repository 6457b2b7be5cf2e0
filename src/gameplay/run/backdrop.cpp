/*
 * Builds and draws the scrolling stars and planets. GameTile lays out the star rows once and then
 * steps two tiling counters. GameDrawBackdrop subtracts each stored offset from the scroll it is
 * fed, so a larger offset sits higher. The same pass recycles rows and planets that leave the
 * view, changing their offsets while it draws.
 */
#include "gameplay/run/backdrop.h"

#include <algorithm>

#include "engine/to_int.h"
#include "engine/world.h"
#include "foundation/easing.h"
#include "gameplay/run/game.h"

namespace {
constexpr int kStarImages = 6;  // frames of sprite_stars
constexpr double kStarDrawMargin = 192, kStarWrapMargin = 256;
constexpr double kPlanetDrawMargin = 800, kPlanetWrapMargin = 1000;
}  // namespace

StarSet::StarSet(int row, int count, double size) : y(row * size) {
  stars.reserve(size_t(std::max(0, count)));
  // The frame is picked once, so a row keeps its pattern when it wraps.
  for (int i = 0; i < count; i++) stars.push_back(world().random.irandom(kStarImages - 1));
}

Planet::Planet(int index, int sprite_, double x_) : y(index * kPlanetGap), x(x_), sprite(sprite_) {}

std::vector<Planet> PlanetsSetup() {
  const char* sprites[kPlanetCount] = {"sprite_planet_1", "sprite_planet_2", "sprite_planet_3",
                                       "sprite_planet_4", "sprite_planet_5", "sprite_planet_6"};
  const double xs[kPlanetCount] = {100, 1100, 0, 900, 200, 800};
  std::vector<Planet> out;
  for (int i = 0; i < kPlanetCount; i++) out.emplace_back(i, sprite_find(sprites[i]), xs[i]);
  return out;
}

void GameTile(bool force) {
  Game& g = the<Game>();
  // horTiles doubles as the built flag. A width of 1200 gives 1200 / 192 = 6, plus 1: 7 columns.
  if (g.horTiles == 0) {
    // At least one column, so a playfield narrowed to nothing cannot leave the rows unbuilt and
    // rebuild them every frame.
    g.horTiles = std::max(1, to_int(g.width) / to_int(kStarTile) + 1);
    g.verTiles = kStarPeriod / kStarTile;  // 21 1/3: the loop below makes 22 rows
    for (int i = 0; i < g.verTiles; i++) g.starTiles.emplace_back(i, g.horTiles);
  }
  if (g.yGame < g.yNextTiling || force) {
    // One step a call, so a long climb catches up over several frames.
    g.yNextWall -= 9 * 512;
    g.yNextTiling -= 2 * kStarTile;
  }
}

void GameDrawBackdrop() {
  Game& g = the<Game>();
  const ViewRect& v = world().view;
  const double top = v.y, bottom = v.y + v.h;

  static const SpriteRef starsSprite("sprite_stars");
  const int stars = starsSprite.id();
  const double base = g.yBg + kStarPeriod;
  for (StarSet& row : g.starTiles) {
    const int n = std::min(g.horTiles, int(row.stars.size()));
    for (int j = 0; j < n; j++) {
      // Recomputed per column: a row can move more than once in a frame.
      const double x = kStarTile * j - kStarTile / 2, y = base - row.y;
      if (y > top - kStarDrawMargin && y < bottom + kStarDrawMargin)
        draw_sprite(stars, row.stars[size_t(j)], x, y);
      if (y > bottom + kStarWrapMargin) {
        // verTiles is fractional, so the jump is 4096, not 21 x 192 = 4032. A row that lands
        // beyond the opposite margin is sent back by the next column's test.
        row.y += g.verTiles * kStarTile;
      } else if (y < top - kStarWrapMargin) {
        row.y -= g.verTiles * kStarTile;
      }
    }
  }

  for (Planet& p : g.planets) {
    const double y = g.yPlanet - p.y;
    if (y > top - kPlanetDrawMargin && y < bottom + kPlanetDrawMargin) draw_sprite(p.sprite, 0, p.x, y);
    // Wrapping starts 200 units beyond the draw limit, so a planet is already undrawn when it
    // jumps.
    if (y > bottom + kPlanetWrapMargin) {
      p.y += kPlanetCount * kPlanetGap;
    } else if (y < top - kPlanetWrapMargin) {
      p.y -= kPlanetCount * kPlanetGap;
    }
  }

  // The fade waits until the countdown has run out.
  if (g.bannerTimeOut > 0) {
    g.bannerTimeOut -= 1;
  } else {
    g.bannerAlpha = Reach(g.bannerAlpha, 0, 0.05);
  }
}
