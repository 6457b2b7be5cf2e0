#pragma once
#include "gameplay/player/player.h"
#include "interface/widgets.h"

// A character card of the characters page: a dummy character, tapped like a widget. Its tap state (ID
// "character", its box, isOn, value = the character's record) is its Widget part.
// Scaffold: comes with the issue "The phone-styled title pages: screen container, page flow, pages and
// character cards".
class CharSelectItem : public Player, public Widget {};
