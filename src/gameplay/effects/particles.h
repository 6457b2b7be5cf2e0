#pragma once
#include <optional>

#include "engine/instance.h"

// Scaffold: particles come with the issue "Particles, hit flash and trails, shadows and side fill,
// backdrop and HUD".
class Particles : public Instance {};

// The shared particle-type slots (6 stands for slot 0's type).
enum PartSlot {
  PART_SPARK = 0,
  PART_SPARK_SMALL = 1,
  PART_THRUSTER = 2,
  PART_JET_SMOKE = 3,
  PART_JET_FLAME = 4,
  PART_JET_CORE = 5,
  PART_SMOKE = 7,
  PART_METEOR_SMOKE = 8,
  PART_GEM = 9,
  PART_DEBRIS = 10,
  PART_BEE_BITS = 11,
  PART_DUST = 12,
  PART_STREAK = 13,
};

// The three particle layers: in front of everything, behind the moving objects, and just above that.
enum class PartLayer { front, back, backTop };

// Clears every particle of the three layers.
void PartClearAll();
// A ring of count particles, `radius` out from (x, y), starting at `start` (a random whole angle when
// none is given) and `increment` apart.
void PartCircle(PartLayer layer, double x, double y, int slot, int count, double radius = 0,
                std::optional<double> start = std::nullopt, double increment = 0, double wiggle = 0,
                double offset = 0);
// A fan of count particles from dir - spread / 2 to dir + spread / 2, each `offset` out along its own
// direction (a random whole 0 to offset when randomOffset).
void PartRange(PartLayer layer, double x, double y, int slot, double dir, double spread, int count = 1,
               double offset = 0, double wiggle = 0, bool randomOffset = false);
