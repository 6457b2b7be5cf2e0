#pragma once
#include "engine/instance.h"

// Scaffold: the camera comes with the issue "View, sprites and text, keys and gamepad, virtual thumbstick".
class Camera : public Instance {
 public:
  double guiScaleGame = 1.55, guiScaleMenu = 1, guiScale = 1.55;
  double zoom = 1, zoomTarget = 1, zoomSpeed = 0.05;
  double txoff = 0, tyoff = 0, xoff = 0, yoff = 0, panSpd = 1;
};

void CameraSetup(double width, double height, double rWidth, double rHeight, double unused);
void CameraSetGuiScale(double scale);
void CameraZoom(double target, double speed = 0.05, bool instant = false);
void CameraPan(double x, double y, double speed = 1, bool instant = false);
