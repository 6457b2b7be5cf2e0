#pragma once
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/handle.h"
#include "interface/widgets.h"

// Page types of the phone screen.
enum FrameType : int {
  FRAME_EMPTY = 0,
  FRAME_LOGO = 1,
  FRAME_SCORE = 2,
  FRAME_CONTROLS = 6,
  FRAME_CHARACTERS = 7,
  FRAME_ITEMS = 8,
};

// One page of the phone screen: a 576 x 1024 box that the screen scales, places and marks active, with
// the widgets it owns in a main row or grid (`items`) and a secondary row (`subItems`). Every frame it
// follows the view's centre, glides toward its slot, lays its widgets out, scrolls its grid when dragged
// and draws its headings in the draw-end pass. Its widgets go with it.
class Frame : public Element {
 public:
  void Create() override;
  void Destroy() override;
  void Step() override;
  void EndStep() override;
  void DrawEnd() override;

  int type = FRAME_EMPTY;
  nlohmann::json data;  // whatever FrameCreate was given; no page type reads it
  int index = 0;        // position in the screen's page list
  std::vector<Handle> items, subItems;
  // Row layout, world units: offsets from the page's centre, the gap added to the widest widget, the
  // secondary row's pitch, scale and tilt (degrees, with a wobble of subAngleWiggle either side).
  double yItems = 0, itemSpacing = 50;
  double xSubs = 0, ySubs = 0, subSpace = 200, subScale = 0.8, subAngle = 45, subAngleWiggle = 5;
  bool consumeInput = false;  // while active, a tap above the bottom band does not turn the page
  bool scrollable = false;    // the grid scrolls by dragging
  double zoomLevel = 0.6;     // the camera zoom asked for when the page comes up
  double ty = 0;              // the slot's centre y, glided toward by a tenth a frame
  // The grid's scroll: offset, the target it eases toward, and the target's lower bound.
  double yScrollOffset = 0, yScrollTarget = 100, itemBottom = -99999;
  bool touching = false;      // a press began on the active, scrollable page
  bool scrolling = false;     // a drag is moving the grid
  bool justScrolled = false;  // a release came in the previous step
  double yTouchPrev = 0;      // pointer y at the touch's previous step
};

// Fills a new page by its type; run once, by FrameCreate.
void FrameSetup(Frame& frame);
// Destroys the page's widgets; the empty page stays in the stack.
void FrameDisable(Frame& page);
// Holds the phone screen's taps for 15 frames. Nothing calls it.
void FrameShowScore();
// The lowest scroll target of a grid of n buttons in rows of four, 170 apart.
double FrameGridBottom(int n);
