#pragma once
#include <array>

#include "engine/handle.h"
#include "engine/instance.h"

struct KindInfo;

// What the camera follows: an instance, or a kind standing for its first instance.
struct CameraTrack {
  Handle instance = noone;
  const KindInfo* kind = nullptr;

  CameraTrack() = default;
  CameraTrack(Handle h) : instance(h) {}
  CameraTrack(const KindInfo& k) : kind(&k) {}
  bool empty() const { return instance.empty() && !kind; }
  Instance* resolve() const;
};

struct SpriteFrame {
  int sprite = -1;
  int frame = 0;
};

// The view singleton: how much of the world the window shows and where, the GUI size, the screen
// shake, the side walls, and the alarms that carry the first seconds of a run.
class Camera : public Instance {
 public:
  void Create() override;
  void RoomStart() override;
  void BeginStep() override;
  void Draw() override;
  void Alarm(int n) override;

  int width = 1024, height = 576;        // window pixels the view is built for
  double rWidth = 1024, rHeight = 576;   // reference extent, world units
  double scaleZoom = 1;                  // world units per window pixel at zoom 1
  double zoom = 1, zoomTarget = 1, zoomSpeed = 0.05;  // above 1 the view shows more of the world
  int index = 0;                         // the view; 0 until the first ScreenScale
  CameraTrack track;
  double tx = 0, ty = 0;                 // the position eased toward
  double lerpSpd = 0.1;
  bool useLerp = true;
  double xoff = 0, yoff = 0, txoff = 0, tyoff = 0, panSpd = 1;
  double shake = 0, shakeHold = 0;       // amplitude in world units; frames it holds before decaying
  double xShake = 0, yShake = 0;
  bool xLock = true;                     // x pinned to the playfield centre
  bool focusTracked = false;             // skip the pin and follow the tracked x
  bool clampIt = true;
  double guiScaleGame = 1.55, guiScaleMenu = 1, guiScale = 1.55;
  int orientation = 0;                   // 0 when the window was wider than high at set-up
  int lastWidth = 0, lastHeight = 0;
  std::array<SpriteFrame, 3> wallTiles;  // each 512 world units high, in a fixed order
  bool needsUpdate = false;              // raised by CameraNeedsUpdate; nothing reads it

 private:
};

void CameraSetup(double width, double height, double rWidth, double rHeight, double unused);
// Resizes window, view and GUI for a w x h window. False, changing nothing, when either is 0.
bool ScreenScale(int w, int h);
void ScreenUpdate();
// Asks for a w x h window and scales the view and GUI to it.
bool ScreenSetup(int w, int h);
void CameraNeedsUpdate();
void CameraZoom(double target, double speed = 0.05, bool instant = false);
void CameraPan(double x, double y, double speed = 1, bool instant = false);
void CameraSetGuiScale(double scale);
double CameraCenter();
double CameraMiddle();
// Shakes the view while a run or test play is going; ignored otherwise.
void ScreenShake(double power = 10, double hold = 0);

// The screen density the game is told: $SKYSHAFT_DPI when it holds a positive number, else 96.
double DisplayDpiSetting();
