#pragma once

class Object;

// Adds roll: `degrees` more to turn, at `speed` degrees a frame.
void Roll(Object& obj, double degrees, double speed = 10);
