#pragma once
#include <memory>

#include "gameplay/items/properties.h"
#include "gameplay/world/object.h"

// Scaffold: pickups and props come with the issue "Player character, motion and controls, pickups and
// props; the autopilot"; these carry what placing, drawing and colliding them needs.

// The loose form of a held item or hat.
class Item : public Object {
 public:
  void Create() override;
  void Destroy() override {}  // its own only: what hangs on it is not released

  bool customOrigin = false;  // drawn about (ox, oy), in sprite pixels, instead of the art's own origin
  double ox = 0, oy = 0;
};

// The buff pickup: doubles the range of the player's shots.
class Bean : public Object {
 public:
  void Create() override;
  std::shared_ptr<Buff> buff = std::make_shared<Buff>(BUFF_RANGE, 100);
};

// A decorative hat-seller figure.
class Hatter : public Object {
 public:
  void Create() override;
};
