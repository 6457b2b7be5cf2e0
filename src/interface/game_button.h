#pragma once
#include "gameplay/world/object.h"

// The in-world button: a world object, not solid and static.
// Scaffold: its touch and its look come with the interface issue (in-world game button).
class GameButton : public Object {
 public:
  void Create() override;
};
