#pragma once
#include "engine/instance.h"

// The container of the phone-styled title and game-over pages.
// Scaffold: comes with the issue "The phone-styled title pages: screen container, page flow, pages and character
// cards".
class PhoneInterface : public Instance {};

void MockupShowGameStart();
void MockupShowGameOver();
