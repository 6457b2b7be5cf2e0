#pragma once
#include <memory>
#include <string>

#include "engine/handle.h"

class Character;
class Object;

// A slot that a host offers for one object of a given ID to hang on. The host's list and the hung
// object share the record.
struct Hook {
  Hook(std::string ID_, double length_ = 0, double angle_ = 90, double depth_ = -1, double objAngle_ = 0)
      : ID(std::move(ID_)), length(length_), angle(angle_), depth(depth_), objAngle(objAngle_) {}

  std::string ID;       // the ID of the kind the slot accepts ("slime", "spiderBot", "alienNest")
  double length = 0;    // from the host's origin; times the host's scale + scaleBump when followed
  double angle = 90;    // degrees, added to the host's angle
  double depth = -1;    // added to the host's depth
  double objAngle = 0;  // added to the host's angle to give the hung object's extra drawn angle
  Handle obj = noone;   // the object in the slot; none when free
};

// The first free slot of host, in list order, whose ID is obj's; nullptr when there is none.
std::shared_ptr<Hook> ObjectGetHookFor(const Object& host, const Object& obj);
// Hangs obj on host's first matching free slot; nothing when there is none (or no host). With moveHost
// the host is moved so that obj lies on the attachment point.
void HookObjectTo(Object& obj, Object* host, bool moveHost = false);
// Frees obj's slot and detaches it; nothing for an object that hangs on nothing.
void ObjectUnhook(Object& obj);

// The touch of the player's head on a world object that is not a danger: gems, beans, loose items.
void CharInteractWith(Character& player, Object& obj);
bool ObjAcceptsItem(const Object& obj, const std::string& itemId);
bool ObjectCanBePickedUp(const Object& obj);
// The head hitbox of the first player; nullptr without a player.
Object* PlayerHitbox();
// Whether obj's mask touches the player's head hitbox where both stand; false without a player.
bool ObjectTouchesPlayer(const Object& obj);
