#pragma once

void GameCollisions();
