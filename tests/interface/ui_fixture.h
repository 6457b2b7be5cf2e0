#pragma once
#include "engine/world.h"
#include "support/world_fixture.h"

// A started game with the pointer worked in world units, the way a finger would: each call sets the input
// for the next frame (or for a direct call of the input pass) and EndInput clears the one-frame edges.
class UiTest : public GameTest {
 protected:
  void SetUp() override { StartGame(); }

  // Puts the pointer over world (x, y) through the current view.
  void PointAt(double x, double y) {
    w.input.SetMouse((x - w.view.x) * w.windowWidth / w.view.w, (y - w.view.y) * w.windowHeight / w.view.h);
  }
  void Press(double x, double y) {
    PointAt(x, y);
    w.input.SetButton(0, true);
  }
  void Release(double x, double y) {
    PointAt(x, y);
    w.input.SetButton(0, false);
  }
  // A press and a release over (x, y), each in a frame of its own.
  void Tap(double x, double y) {
    Press(x, y);
    RunFrames(1);
    Release(x, y);
    RunFrames(1);
  }
  void EndInput() { w.input.EndFrame(); }
};
