#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

class World;

// SDL's per-user data folder for the game ("" when SDL cannot give one).
std::string SdlPrefPath();

// What a window's frames cost, for benchmarks. CPU seconds: the game's on its own thread; the presenter's
// for the whole process while it draws and shows a frame (a renderer may draw on threads of its own).
struct WindowCosts {
  uint64_t frames = 0, presents = 0;
  double gameCpu = 0, presentCpu = 0, presentWall = 0;
};

struct WindowOptions {
  // Called before every frame, after the window's own input is read (the autopilot's finger).
  std::function<void(World&)> beforeFrame;
  uint64_t frames = 0;  // closes the window after this many frames; 0 runs until it is closed
  // When the program started: the log says how long after it the first frame was shown.
  std::chrono::steady_clock::time_point launched = std::chrono::steady_clock::now();
  // Runs and shows every frame as soon as the last one is shown, not at the frame rate (benchmarks).
  bool unpaced = false;
  WindowCosts* costs = nullptr;  // filled in when given
};

// Opens the window, starts the room and runs the world at its frame rate until the window closes.
// Returns the process exit code.
int RunWindow(World& w, const WindowOptions& opt = {});
