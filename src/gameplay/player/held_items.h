#pragma once

class Character;

// Drops the held item as a loose item and shows hands down.
void DropItem(Character& c);
// Throws a held throwable along `angle`.
void PlayerStickDrop(Character& c, double angle = 0);
