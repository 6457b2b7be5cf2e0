#include "foundation/camera.h"

#include "engine/world.h"

// Scaffold: replaced by the issue "View, sprites and text, keys and gamepad, virtual thumbstick".
void CameraSetup(double, double, double, double, double) {}
void CameraSetGuiScale(double scale) {
  if (auto* cam = world().single<Camera>()) cam->guiScale = scale;
}
