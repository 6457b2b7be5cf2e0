#pragma once
#include <initializer_list>
#include <vector>

class Object;
class nRock;
class RockStatic;
class Mine;

// A kind's sprite variants, indexed by the set record's p1; set by the kind's creation.
struct SpriteTable {
  std::vector<int> sprites;
};
// The sprite ids of the named sprites, in order.
std::vector<int> SpriteList(std::initializer_list<const char*> names);

// Turns a placed object's generic parameters (param1, subType, angle, dir, moveDir, size) into its
// concrete form, by its exact kind. Runs after creation and again once a set record's fields are in.
void ObjectSetup(Object& obj);
// The floating rock's size class (param1 into "ss", "sm", "mm", "ml", "l1", "l2").
void RockSetup(nRock& rock);
// The big fixed rock's hooks by its sprite, and its radius.
void StaticRockSetup(RockStatic& rock);
// Rails for a patrolling mine.
void MineSetup(Mine& mine);
