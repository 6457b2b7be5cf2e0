#pragma once

void GameSpawnObstacles();
// World x of the fraction f of the playfield width, and world y of a point h above the base line.
double gxr(double f);
double gy(double h);
