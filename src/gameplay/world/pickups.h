#pragma once
#include <memory>
#include <string>

#include "gameplay/items/properties.h"
#include "gameplay/world/object.h"

// The loose form of a held item or hat: its maker gives it its art, motion, depth and solidity. A fallen hat
// is drawn about its own art point (customOrigin) and shrinks while its removal is pending.
class Item : public Object {
 public:
  void Create() override;
  void Destroy() override;  // its own only: what hangs on it is not released
  void Draw() override;

  std::string type = "item";
  bool customOrigin = false;
  double ox = 0, oy = 0;  // the art point drawn at the position, with customOrigin
};

// The buff pickup: doubles the range of the player's shots. Solid, so it also pushes the player off.
class Bean : public Object {
 public:
  void Create() override;
  bool CharInteraction(Character& c) override;  // eaten: the buff passes to the character
  std::shared_ptr<Buff> buff = std::make_shared<Buff>(BUFF_RANGE, 100);
};

// A decorative hat-seller figure that sways and bobs its head.
class Hatter : public Object {
 public:
  void Create() override;
  void Draw() override;
};
