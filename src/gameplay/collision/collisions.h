#pragma once
#include "engine/world.h"
#include "gameplay/world/object.h"

// Every contact of a frame, resolved in one place by the run controller's end step while a run or a
// test play goes on, in seven stages: world objects against the player's head hitbox (action zones,
// touches, dangers, solid pushes, melee tips), moving solids against solids, enemy engagement and the
// player's combat target, shots against the head, shots against solids, the worm, and the action-zone
// bookkeeping. Within each stage instances are met in creation order. Nothing without a player.
void GameCollisions();

// Frames a slow danger (a slime, spikes) stays out of the pass after touching the head.
inline constexpr double kSlowDangerIgnore = 30;

// Whether obj may take part in a solid-against-solid contact now: not being removed, active, not
// ignoring or frozen, and inside the game box unless its priority is 100 or `force` is given.
bool CanCollide(const Object& obj, bool force = false);
// True when either no longer exists, when a is b, or when a's `ignores` holds b or b's exact kind
// name. Only a's list counts.
bool ShouldIgnoreCollision(const Object& a, const Object& b);
// Whether a's mask touches b's, whatever either collides with.
bool ObjectsCollide(const Object& a, const Object& b);
bool ObjectTouches(const Object& a, const Object& b);

// The number of live instances of T (every world object by default) whose `owner` is owner.
template <class T = Object>
int ObjectsCountByOwner(Handle owner) {
  int n = 0;
  world().with<T>([&](T& o) {
    if (o.owner == owner) n++;
  });
  return n;
}
