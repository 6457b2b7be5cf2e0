#pragma once

// The interface's input routine; true when it took this frame's input.
bool InterfaceControls();
void InputDelay(int frames);
