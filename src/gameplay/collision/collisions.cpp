#include "gameplay/collision/collisions.h"

// Scaffold: the collision pass comes with the issue "Collision pass and solid contact resolution".
void GameCollisions() {}
