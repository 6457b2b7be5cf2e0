#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "engine/instance.h"

// The full-view dimming layer, made once at start. It fades toward alphaMax while dim is set and back to
// nothing otherwise; nothing in the game dims it, so it stays unseen.
class Overlay : public Instance {
 public:
  void Create() override;
  void Draw() override;  // the fade runs here, once a drawn frame

  int color = 4266560;  // dark purple (red 64, green 26, blue 65)
  double alpha = 0;
  double alphaMax = 0.7;
  bool dim = false;
};

// Sets the overlay's dim flag.
void GameDim(bool flag);

// The game has one room; a room is its number.
using Room = int;
inline constexpr Room rm_none = -1;
inline constexpr Room rm_game = 0;
// Goes to a room: the game's one room starts again (the whole-program restart); any other is refused
// with a log line. False when refused.
bool room_goto(Room room);

// Times a room change with a logo that grows in, then shrinks away once the room has changed. It draws
// nothing itself.
class Transition : public Instance {
 public:
  void EndStep() override;

  int delay = 0;  // frames before the room change
  Room roomFrom = rm_none, roomTo = rm_none;
  bool hide = false;  // the room has changed: leaving
  double alpha = 1;
  double logoScale = 0, logoScaleMax = 1.5;
  double scaleBounce = 0.1;
  double logoAngle = 260;  // degrees, easing to 0
  int frozenFor = 0;       // frames in which the logo only grows
  bool steamCheck = false;
  int steamWait = 0;  // frames the wait for the store may last
  bool ready = true;
};

// A transition from the current room to `room`, after `delay` frames.
Transition* RoomTransition(Room room, int delay);

// A bar that rises from below the view, fills with progress and, at 100, shows "COMPLETED" for hideDelay
// frames before sliding away and destroying itself.
class ProgressBar : public Instance {
 public:
  void EndStep() override;
  void DrawEnd() override;

  nlohmann::json item;  // what the bar reports on; nothing is drawn while unset
  double barWidth = 256, barHeight = 64;
  double progress = 0;  // per cent
  bool completed = false;
  std::string title;
  double yOff = 128, yOffTarget = -96;  // the bar's centre from the view's bottom edge, world units
  int hideDelay = 30;                   // frames
  bool hide = false;
};
