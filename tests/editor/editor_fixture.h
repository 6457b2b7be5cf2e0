#pragma once
#include <string>

#include "editor/editor.h"
#include "engine/world.h"
#include "foundation/camera.h"
#include "support/world_fixture.h"

// A game with the editor open on an empty field, the camera sitting on its target (no easing), and
// helpers that work the keys and the pointer as the player would.
class EditorTest : public GameTest {
 protected:
  // Places in the editor's palette of the kinds the tests place, and the field's base line (world y).
  static constexpr int kGemRock = 2, kNRock = 4, kRockStatic = 6, kWall = 10, kMine = 12, kSpiderBot = 14,
                       kSpikes = 16, kPuffer = 18;
  static constexpr double kBase = -2048;
  void SetUp() override;
  Editor& editor() { return *EditorInstance(); }
  // The key down for one frame, then up (with the modifiers held meanwhile).
  void Tap(const std::string& key, const std::string& modifier = "");
  // The pointer to a world position through the current view.
  void PointAt(double wx, double wy);
  // A left click at a world position: down for a frame, then up for a frame.
  void ClickAt(double wx, double wy);
  int EditObjects();
  Object* Placed(int palette, double wx, double wy);
  void WriteData(const std::string& name, const std::string& text);
};
