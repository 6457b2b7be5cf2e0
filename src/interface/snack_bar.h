#pragma once
#include <string>
#include <string_view>

#include "engine/instance.h"
#include "interface/line_list.h"

// A short message in a black band across the bottom of the GUI layer, over the game and the pages. Only
// the newest is seen: its band covers the older bars, which leave 8 frames after it is made. A bar leaves
// by itself 180 frames after it is made; the band and text stand still, only the icon slides in from below
// and back down. Its timers count frames, whatever the time scale, also while paused. Takes no input.
class SnackBar : public Instance, public LineList {
 public:
  void Create() override;
  void EndStep() override;
  void Draw() override {}  // GUI layer only
  void DrawGui() override;

  std::string text;           // the message, upper-cased
  int icon = -1;              // sprite shown in the band, -1 none
  double iconIndex = 0;
  double iconSize = 128;      // GUI px: the icon's layout size, whatever the sprite's own
  double iconScale = 1;       // 0.75 from the first GUI draw on
  double iconAngle = 0, iconOffX = 0, iconOffY = 0;
  std::string theme = "info";  // nothing in the drawing depends on it
  std::string type = "none";   // the tag SnacksHideType matches
  bool hide = false;           // leaving; never cleared
  double duration = 240;       // frames; while above 0 it counts down, and at 0 a ready bar leaves
  double maxTime = 180;        // frames; at 0 the bar leaves
  bool readyToHide = true;
  bool waitForOthers = false;  // stands still while an older bar is busy
  int turns = 1;               // what SnacksHide lowers
  double yoff = -256;          // GUI px: the icon's slide
  double height = 64;          // GUI px, measured every frame
  double padd = 8;
  double width = 256, maxWidth = 256;
  double sep = 32;             // between wrapped rows of text
  double scale = 1;            // the bar's factor on line heights

  // A pulsing award icon beside the icon; nothing gives a bar an award.
  int award = 0;
  int awardIcon = -1;
  double awardScale = 1, awardScaleStart = 1.2, awardScaleEnd = 0.8, awardScaleSpeed = 0.05;
  double awardDelay = 5, awardAngle = 0;
  bool awardDisplay = false;
};

// Shows a message (upper-cased, amber, at 0.7) in a new bar drawn over every older one; the older bars
// that are not leaving leave 8 frames later. The third argument is not kept: every bar made here has
// turns 0. Returns the bar, whose type and further lines the caller may set.
SnackBar* Snack(std::string_view text, int icon = -1, int turns = 1, const std::string& theme = "info");
// Every bar of that type that is not leaving starts leaving.
void SnacksHideType(const std::string& type);
// Every bar not leaving loses a turn (unless all) and leaves once it has none left and waits for no
// other; with all, every bar leaves.
void SnacksHide(bool all = false);
