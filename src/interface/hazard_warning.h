#pragma once
#include <string>

#include "engine/instance.h"

class Object;

// The hazard warning: drops in from above the view, stays 120 frames and is pulled back up. Counted in
// frames whatever the time scale, also while paused. Not a world object: clearing the field leaves it
// to finish on its own.
class WarningAlert : public Instance {
 public:
  void Create() override;
  void Step() override;
  void Draw() override {}  // drawn in the draw-end layer only
  void DrawEnd() override;

  bool hide = false;       // leaving
  double scale = 0;        // both axes
  double scaleTarget = 1;
  double time = 120;       // frames left to show
};

// One warning per obstacle set, and one on screen at a time. While an alert exists nothing happens and
// `inst` stays unwarned, so a hazard that asks every step gets its warning once the alert is gone.
// Otherwise an unwarned `inst` raises an alert and marks itself and every instance of `objectKind` (or
// of its children) from the same set as warned.
void ShowWarning(Object& inst, const std::string& objectKind);
