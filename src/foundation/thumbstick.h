#pragma once
#include "engine/instance.h"
#include "foundation/sounds.h"

// The virtual thumbstick: worked by the first touch or the left mouse button, drawn on the GUI layer.
// At most one exists. Its engine field `visible` says whether it draws at all.
class Thumbstick : public Instance {
 public:
  void Create() override;
  void DrawGui() override;

  double radius = 128;      // rim radius in GUI units at scale 1
  int type = 1;             // 0 fixed centre, 1 centre where the finger lands, 2 like 1 but drifting after it
  double scaleTarget = 0.9;
  double scale = 3;         // drawn and working size, eased toward scaleTarget
  double alpha = 0;
  bool cfgVisible = true;   // false: works but is never drawn
  double xGui = 0, yGui = 0;  // centre, GUI units
  double angle = 0;         // centre to finger, degrees counter-clockwise
  double length = 0;        // knob distance from the centre, 0 to radius x scale
  double rawLength = 0;     // finger distance from the centre
  double lenRatio = 0;
  bool isHeld = false;      // a press was taken and not yet released
  bool used = false;        // being worked; while false the knob springs back
  bool active = true;
  bool hide = false;        // fading out for good
  int ignoreFor = 0;        // frames of input to ignore
  double anglePrev = 0, rDir = 0, rotation = 0;  // the spin gesture
};

// Applies the control type and size to the existing stick; type 0 also moves its centre home.
void StickSetup(int type = 1, double size = 0.9);
// StickSetup with the saved settings "stickType" and "stickSize".
void StickApplySettings();
// One frame of the stick: appearance, pointer, hand-over to the characters, spin gesture.
void ThumbstickStep();
