#include "foundation/thumbstick.h"

// Scaffold: replaced by the issue "View, sprites and text, keys and gamepad, virtual thumbstick".
void ThumbstickStep() {}
