#pragma once
#include "gameplay/world/object.h"

// The camera's follow point ahead of the player; `active` is switched off while paused.
// Scaffold: comes with the issue "Player character, motion and controls, pickups and props; the autopilot".
class TrackBall : public Object {};
