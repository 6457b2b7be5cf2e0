#pragma once
#include <vector>

#include "engine/handle.h"
#include "engine/instance.h"
#include "interface/widgets.h"

// The container of the phone-styled title and game-over pages.
// Scaffold: comes with the issue "The phone-styled title pages: screen container, page flow, pages and
// character cards"; until then it holds only what the interface input reads.
class PhoneInterface : public Instance {
 public:
  std::vector<Handle> frames;  // the pages, in the order they are shown
  int frame = -1;              // the current page; -1 before the first
  Handle activeFrame = noone;  // the current page instance
  int hideIn = 0;              // frames before it leaves; while 0 a tap may turn the page
  bool hide = false;           // leaving
  double bottomHeight = 200;  // GUI pixels: the band around the play button where a tap always turns the page
};

// One page of the phone screen.
// Scaffold: comes with the issue "The phone-styled title pages: screen container, page flow, pages and
// character cards"; until then it holds only what the interface input reads.
class Frame : public Element {
 public:
  bool consumeInput = false;  // while active, a tap over the page does not turn it
  bool scrolling = false;     // a drag is scrolling it
  bool justScrolled = false;  // a release came during the previous step
};

void MockupShowGameStart();
void MockupShowGameOver();
// Turns the phone screen to its next page.
void MockupNextFrame();
