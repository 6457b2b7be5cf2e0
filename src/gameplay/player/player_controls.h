#pragma once
#include <string_view>

class Player;

// One frame of the player's flight from the thumbstick and the direction keys: target velocity, boost, dash
// counter, pose, push slowdown, movement and the camera's lead. A dummy reads its keys and stops there.
void PlayerControls(Player& player, std::string_view scheme = "any", int device = 0);
// Refreshes the aim data for the player's target; false when it has none.
bool PlayerUpdateTarget(Player& player);
// Whether a cover rock lies along `direction` within 320 of the player; sets isInCover.
bool PlayerCheckCover(Player& player, double direction);

// The in-run keys.
void GameControls();
