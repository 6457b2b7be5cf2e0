#pragma once

void GamepadInit();
