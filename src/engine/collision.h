#pragma once
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "engine/instance.h"
#include "engine/sprites.h"

struct LengthDir;

// A sprite's collision shape placed in the world: moved, scaled on each axis (a negative scale
// mirrors) and turned counter-clockwise by `angle` degrees about the sprite's origin. A circle
// scaled unevenly is an ellipse. A shape scaled to 0 on either axis has no area and touches nothing.
struct Mask {
  enum class Kind : uint8_t { None, Ellipse, Polygon };
  // In the order the tests read them: what every test reads first, then a polygon's points, then what only
  // an ellipse has.
  Kind kind = Kind::None;
  size_t count = 0;  // polygon: how many points
  // The bounding box, for the early out.
  double left = 0, top = 0, right = 0, bottom = 0;
  // Polygon: the sign of its winding in world coordinates; 0 when it has no area.
  double winding = 0;
  // Polygon: convex, in world units, either winding.
  std::array<Vec2, kMaxShapePoints> points{};
  // Ellipse: centre, radii along its own axes, and the rotation of those axes (cosine, sine).
  Vec2 center;
  double rx = 0, ry = 0, cosA = 1, sinA = 0;

  bool empty() const { return kind == Kind::None; }
};

// The shape of `sprite` placed at (x, y) with the scales and angle; an empty mask for an unknown sprite.
Mask MaskPlace(int sprite, double x, double y, double xscale, double yscale, double angle);
bool MasksTouch(const Mask& a, const Mask& b);
bool MaskContains(const Mask& m, double x, double y);

// An instance's mask: its `mask_index`, else its `sprite_index`, placed by its position, image scales
// and image angle.
inline int MaskSprite(const Instance& inst) { return inst.mask_index >= 0 ? inst.mask_index : inst.sprite_index; }
// How far from its position the instance's shape can reach at its image scales; negative when it has
// no shape.
double MaskReach(const Instance& inst);
// The same, in a bank already at hand; and from the mask sprite's entry looked up already (nullptr: none).
// Inline: the collision pass asks for it a few thousand times.
inline double MaskReach(const SpriteInfo* s, const Instance& inst) {
  if (!s) return -1;
  return s->shape.reach * std::max(std::abs(inst.image_xscale), std::abs(inst.image_yscale));
}
inline double MaskReach(const SpriteBank& bank, const Instance& inst) {
  return MaskReach(bank.Get(MaskSprite(inst)), inst);
}
Mask InstanceMask(const Instance& inst);
Mask InstanceMaskAt(const Instance& inst, double x, double y);
// The instance's mask where it stands, with no copy made: shapes placed recently are kept, and most stand
// still from frame to frame. The reference holds until the next shape is placed.
const Mask& PlacedMask(const Instance& inst);

bool Touches(const Instance& a, const Instance& b);
// Whether `a`, moved to (x, y), would touch `b`.
bool TouchesAt(const Instance& a, double x, double y, const Instance& b);
bool PointIn(double x, double y, const Instance& inst);
// The first of 0, step, 2 step ... (below maximum) along dir at which `a`, moved that far from where it
// stands, no longer touches `b`; negative when there is none. The same answer as asking TouchesAt at each
// distance, with both shapes placed once.
double FirstFreeAlong(const Instance& a, const Instance& b, double dir, double step, double maximum);
// The same along a direction whose cosine and sine are at hand (a caller that moves along it too).
double FirstFreeAlong(const Instance& a, const Instance& b, const LengthDir& dir, double step, double maximum);
