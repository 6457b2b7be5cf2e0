#pragma once
#include <vector>

// The star field behind the playfield: rows of star tiles 192 units apart, repeating every 4096 units
// of its scroll, and six far planets 4096 apart, repeating every 6 x 4096. Both scroll slower than the
// camera (the camera feeds Game.yBg and Game.yPlanet) and are drawn by the game object at depth 7.

inline constexpr double kStarTile = 192;     // star tile pitch, world units
inline constexpr double kStarPeriod = 4096;  // the star field repeats after this much scroll
inline constexpr double kPlanetGap = 4096;
inline constexpr int kPlanetCount = 6;

// One row of star tiles: `stars` holds a frame of the star sprite per column.
struct StarSet {
  StarSet(int row, int count, double size = kStarTile);
  double y;
  std::vector<int> stars;
};

struct Planet {
  Planet(int index, int sprite, double x);
  double y;
  double x;
  int sprite;
};

// The six planets the game object starts with.
std::vector<Planet> PlanetsSetup();

// Builds the star rows on its first call (once per program start) and advances the tiling counters.
void GameTile(bool force = false);
// The game object's draw event: stars, then planets, each wrapped around the view; then the banner's
// countdown and fade.
void GameDrawBackdrop();
