#pragma once

class World;

// The autopilot's way through the phone screen's pages: it waits until the screen is in place and takes
// taps, looks at each page for a moment, and taps the play button, as a person would.
struct AutopilotPages {
  int wait = 0;  // frames still to look at the page
  int held = 0;  // frames until the finger lifts
};

// Sets this frame's pointer for the pages. True while a phone screen is up (the pages are the autopilot's
// business then, not the steering).
bool AutopilotTapPages(World& w, AutopilotPages& state);
