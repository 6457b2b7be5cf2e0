#pragma once
#include "gameplay/player/player.h"
#include "interface/widgets.h"

// A character card of the characters page: a dummy of the player family, standing on the phone screen
// with its jetpack, drawn and animated by the player's own code, and tapped like a widget. Its tap state
// is its Widget part (ID "character", the box, isOn, locked, ignoreFor, value = the character's record);
// the world-object fields of the same names belong to the character.
class CharSelectItem : public Player, public Widget {
 public:
  void Create() override;
  void EndStep() override;
  void Draw() override;
  // A card dies as a plain object does, not as the player (its run does not end).
  void DeathEffects() override { Object::DeathEffects(); }

  double indScale = 0;  // the selection disc's scale, grown in while the card is the chosen one
};
