#include "gameplay/player/player_controls.h"

// Scaffold: replaced by the issue "Player character, motion and controls, pickups and props; the autopilot".
void GameControls() {}
