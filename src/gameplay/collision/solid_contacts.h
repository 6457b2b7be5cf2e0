#pragma once
#include "engine/sprites.h"

class Object;
class Player;

// Two overlapping solids; a is the mover the collision pass found. The higher priority acts on the
// lower; by weight and speed one pushes the other or bounces off it. The kinds' own parts (passing
// through, rails, a meteor's blow, a mine blowing with its striker) are their SolidContact overrides.
void SolidCollision(Object& a, Object& b);
// The player's head hitbox overlaps a solid that is no danger: pickups are left alone, a small rock is
// taken in hand, a kind with a contact of its own has it (Object::PlayerContact: bees sting, slimes arm,
// walls slide the head along them), and anything else is pushed while the head is kept out of it.
void SolidPlayerCollision(Player& player, Object& obj);
// Keeps the head out of obj and lets the contact turn obj's spin toward the player's side.
void PlayerResolveSolidCollision(Player& player, Object& obj, double dirToObj);
// Puts the player back under its (moved) head hitbox: the inverse of PlayerHitboxUpdate.
void PlayerUpdateByHitbox(Player& player);

// The push-out searches. Each tests obj at 0, step, 2 step ... (below the maximum) along dir from where
// it stands; the first place where it no longer touches other is the target, and obj moves a share of
// the way there. A static obj never moves. Each answers whether it found a free place.
bool ObjectPushOut(Object& obj, const Object& other, double dir, double maximum = 250);  // step 5, share 0.15
inline constexpr double kPushOffMaximum = 256, kPushOffStep = 5, kPushOffShare = 0.2;
bool ObjectPushOffCollision(Object& obj, const Object& other, double dir, double maximum = kPushOffMaximum,
                            double step = kPushOffStep, double share = kPushOffShare);
// Step 5, share 0.2. With no free place obj moves a fifth of the way toward (px, py). other hears of the
// push (Object::PushesOutFrom: a wall records it), and so does a non-static obj (Object::PushedOutFromPoint:
// a head hitbox takes its player along).
bool ObjectPushOutFromPoint(Object& obj, Object& other, double px, double py, double dir, double maximum = 250);

// The weight two solids divide by each other: at least 1, so a bad one neither divides by zero nor
// flings anything.
double ContactWeight(const Object& o);

// Rail turn-arounds (horizontal for mines, vertical for bots), at most once in 10 frames: a small pop, the
// heading reversed, 3 frames frozen, back where the frame began. Whether it turned.
bool MineTurnAround(Object& mine);
bool BotTurnAround(Object& bot);

// Where two lines cross, each through its point along its angle; not-a-number coordinates when they are
// parallel (both vertical included).
Vec2 LineGetIntersect(double x1, double y1, double angle1, double x2, double y2, double angle2);
// Contact dust at the facing edges of both objects, for those that make some.
void ObjectsCollided(Object& a, Object& b);
