#pragma once
#include <vector>

// One point of a trail's history: where it was and the path length from the oldest point to it.
struct TrailPoint {
  double x = 0, y = 0, distance = 0;
};

// The history a trail instance keeps, newest point first.
struct WeaponTrail {
  std::vector<TrailPoint> ArrayTrail;
};

// Draws the ribbon behind the trail's newest point, which becomes (x, y), and then (unless frozen) moves
// the history on by one; it grows to length + 1 points. The ribbon is one triangle strip, `width` wide
// at the head, narrowing to nothing at the tail when slim, twice `alpha` opaque at the head (at most 1)
// fading toward the tail. With a sprite, its first frame is mapped along the ribbon: u = distance / width.
void draw_trail(WeaponTrail& trail, double x, double y, int length, double width, int colour, int sprite,
                bool slim, double alpha, bool frozen);
