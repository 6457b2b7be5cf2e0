#pragma once

// The HUD over a run, drawn in the game object's GUI event in GUI pixels: the health and armor column,
// the run's gems, the lifetime cards, the height climbed, the pause icon and the build label. Nothing
// while the title or game-over pages are up.
void HudDraw();
