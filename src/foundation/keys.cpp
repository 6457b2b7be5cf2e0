#include "foundation/keys.h"

// Scaffold: keys and gamepads come with the issue "View, sprites and text, keys and gamepad, virtual thumbstick".
void GamepadInit() {}
