#include "interface/interface_input.h"

#include "engine/world.h"
#include "gameplay/run/game.h"

// Scaffold: replaced by the issue "Interface input and click dispatch, widgets, menus and the pause menu's
// controls".
bool InterfaceControls() { return false; }
void InputDelay(int frames) { the<Game>().ignoreInput = frames; }
