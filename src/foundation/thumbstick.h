#pragma once
#include "engine/instance.h"

// Scaffold: the thumbstick comes with the issue "View, sprites and text, keys and gamepad, virtual thumbstick".
class Thumbstick : public Instance {
 public:
  bool active = true;
  double length = 0, angle = 0;
  bool used = false;
  int ignoreFor = 0;
};

void ThumbstickStep();
