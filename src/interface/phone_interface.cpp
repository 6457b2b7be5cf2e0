#include "interface/phone_interface.h"

// Scaffold: the title and game-over pages come with the issue "The phone-styled title pages: screen
// container, page flow, pages and character cards".
void MockupShowGameStart() {}
void MockupShowGameOver() {}
