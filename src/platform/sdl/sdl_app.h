#pragma once
#include <string>

class World;

// SDL's per-user data folder for the game ("" when SDL cannot give one).
std::string SdlPrefPath();

// Opens the window, starts the room and runs the world at its frame rate until the window closes.
// Returns the process exit code.
int RunWindow(World& w);
