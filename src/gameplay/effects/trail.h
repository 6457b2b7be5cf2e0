#pragma once
#include <vector>

#include "engine/instance.h"

// One point of a trail's history: where it was and the path length from the oldest point to it.
struct TrailPoint {
  double x = 0, y = 0, distance = 0;
};

// The ribbon behind a melee tool's tip: it follows the tool it tracks and keeps a short history of where
// the tip has been, newest point first. It draws nothing itself; the holder draws it with the tool. Once
// the tool is gone it lingers `expire` frames, undrawn.
class WeaponTrail : public Instance {
 public:
  void EndStep() override;
  void Draw() override {}

  Handle track = noone;  // the tool followed
  int maxPoints = 6;     // segments drawn
  double expire = 15;    // frames it outlives its tool
  double width = 58;
  int color = 16777215;
  bool slim = true;
  std::vector<TrailPoint> ArrayTrail;
};

// Draws the ribbon behind the trail's newest point, which becomes (x, y), and then (unless frozen) moves
// the history on by one; it grows to length + 1 points. The ribbon is one triangle strip, `width` wide
// at the head, narrowing to nothing at the tail when slim, twice `alpha` opaque at the head (at most 1)
// fading toward the tail. With a sprite, its first frame is mapped along the ribbon: u = distance / width.
void draw_trail(WeaponTrail& trail, double x, double y, int length, double width, int colour, int sprite,
                bool slim, double alpha, bool frozen);
// The number of segments of a trail made now: six frames' worth of motion at the time scale `spd`; at a
// standstill (a hit-stop), six.
int TrailMaxPoints(double spd);
