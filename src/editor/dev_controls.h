#pragma once

// The developer keys, read at the start of the game object's begin step.
void DevControls();
