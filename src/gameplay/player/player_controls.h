#pragma once

// The in-run keys.
void GameControls();
