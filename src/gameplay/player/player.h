#pragma once

void SpawnPlayer(double x, double y);
