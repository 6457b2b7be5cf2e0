#pragma once
#include <string>

#include "engine/instance.h"

class Input;

// The developer keys, read at the start of the game object's begin step in every state.
void DevControls();
// Either Ctrl key down (the editor's commands read it too).
bool CtrlHeld(Input& in);
// Widens (or narrows) the playfield by `delta` world units about x 600 and moves every world object's
// side bounds at once. The width stays within kMinGameWidth to kMaxGameWidth.
void GameWidthChange(double delta);
inline constexpr double kMinGameWidth = 100;
inline constexpr double kMaxGameWidth = 1200 * 4;

// Debugging switches that nothing in the game reads.
bool DevMode();
bool IsDevMode();
bool DevBug();
// A line from (x, y), `length` units long toward `angle` degrees, in `colour`.
void draw_test_line(double x, double y, double angle, double length = 256, int colour = 65280);

// A horizontal marker across the playfield at its y, with a caption; nothing in the game makes one.
class Line : public Instance {
 public:
  void Create() override;
  void DrawEnd() override;
  int color = 65280;
  std::string text;
};
