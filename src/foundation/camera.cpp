#include "foundation/camera.h"

#include "engine/world.h"

// Scaffold: replaced by the issue "View, sprites and text, keys and gamepad, virtual thumbstick".
void CameraSetup(double, double, double, double, double) {}
void CameraSetGuiScale(double scale) { the<Camera>().guiScale = scale; }
void CameraZoom(double target, double speed, bool instant) {
  Camera& c = the<Camera>();
  c.zoomTarget = target, c.zoomSpeed = speed;
  if (instant) c.zoom = target;
}
void CameraPan(double x, double y, double speed, bool instant) {
  Camera& c = the<Camera>();
  c.txoff = x, c.tyoff = y, c.panSpd = speed;
  if (instant) c.xoff = x, c.yoff = y;
}
