#pragma once

class Object;

void GameCollisions();
// A rail mine's turn: unless it turned within the last 10 frames it reverses, pops, freezes 3 frames
// and goes back to where the frame began. Whether it turned.
bool MineTurnAround(Object& mine);
