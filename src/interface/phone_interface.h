#pragma once

void MockupShowGameStart();
void MockupShowGameOver();
