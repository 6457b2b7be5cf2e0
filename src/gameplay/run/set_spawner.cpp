#include "gameplay/run/set_spawner.h"

#include "engine/world.h"
#include "gameplay/run/game.h"

// Scaffold: the spawner comes with the issue "World objects, per-kind set-up, the set spawner, hooks and
// touch interaction".
void GameSpawnObstacles() {}
double gxr(double f) { return the<Game>().left + f * the<Game>().width; }
double gy(double h) { return the<Game>().yOffset - h; }
