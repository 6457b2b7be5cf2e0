#include "interface/phone_interface.h"

#include "engine/world.h"

// Scaffold: the title and game-over pages come with the issue "The phone-styled title pages: screen
// container, page flow, pages and character cards".
void MockupShowGameStart() {}
void MockupShowGameOver() {}
// Scaffold: replaced by the issue "The phone-styled title pages: screen container, page flow, pages and
// character cards"; until then a page turn only moves the page counter.
void MockupNextFrame() {
  if (PhoneInterface* p = world().first<PhoneInterface>()) p->frame += 1;
}
