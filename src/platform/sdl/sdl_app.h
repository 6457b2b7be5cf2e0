#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

class World;

// SDL's per-user data folder for the game ("" when SDL cannot give one).
std::string SdlPrefPath();

struct WindowOptions {
  // Called before every frame, after the window's own input is read (the autopilot's finger).
  std::function<void(World&)> beforeFrame;
  uint64_t frames = 0;  // closes the window after this many frames; 0 runs until it is closed
  // When the program started: the log says how long after it the first frame was shown.
  std::chrono::steady_clock::time_point launched = std::chrono::steady_clock::now();
};

// Opens the window, starts the room and runs the world at its frame rate until the window closes.
// Returns the process exit code.
int RunWindow(World& w, const WindowOptions& opt = {});
