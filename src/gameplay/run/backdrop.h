#pragma once

// Keeps the star rows; with init true builds them anew.
void GameTile(bool init = false);
