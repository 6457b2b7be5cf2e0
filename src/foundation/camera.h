#pragma once
#include "engine/instance.h"

// Scaffold: the camera comes with the issue "View, sprites and text, keys and gamepad, virtual thumbstick".
class Camera : public Instance {
 public:
  double guiScale = 1;
};

void CameraSetup(double width, double height, double rWidth, double rHeight, double unused);
void CameraSetGuiScale(double scale);
