#pragma once
#include <memory>
#include <string>

#include "gameplay/player/character.h"

struct JetData;

// The jetpack-flying character the user steers up the shaft. The character cards of the title pages derive
// from it with isDummy set; every dummy branch below is theirs.
//
// Speeds are world units a frame at time scale 1; angles are degrees.
class Player : public Character {
 public:
  void Create() override;
  void Destroy() override;
  void BeginStep() override;
  void EndStep() override;
  void Draw() override;
  // The flinch, and a source that hurts it this way (the slime) turns into a fight.
  void Damaged(double amount, Object* source) override;
  void HitHarmlessly() override;  // only the flinch
  void LostLastArmor() override;  // the hat falls off and the game stands still a moment
  void DeathEffects() override;   // the run ends

  std::shared_ptr<JetData> jetpack;
  double meleeRange = 250;

  // Companions made at creation: the look-ahead point the camera follows (the head hitbox is Object::hitbox).
  Handle tracker = noone;

  // Input: the key scheme and device handed to the key table.
  std::string scheme = "any";
  int device = 0;

  // Motion.
  double spdMax = 14, spdMaxVert = 14;  // top speed per axis
  double accel = 1;                     // velocity step a frame, and the push of one direction key
  double jetBoost = 1, jetBoostSpeed = 1.3;
  bool jetBoostActive = false;
  double timeAtMaxSpeed = 0;  // frames of an unbroken full-stick dash
  double realSpdDist = 0;     // distance actually moved in the last frame
  Handle pushes = noone;      // the solid being pushed, written by the collision pass
  double pushExpire = 0, pushesWeight = 0;

  // Facing and pose.
  double nextDir = 0;       // pending facing, -1 or 1; 0 for none
  double timeSinceDir = 0;  // frames since the last turn
  double legAngle = 0, legAngleTarget = 0;
  double fHeadAngle = 0;  // the head's drawn angle

  // Points: head, aim point on the target, jet nozzle.
  double hx = 0, hy = 0, hDist = 20;
  double xPoi = 0, yPoi = 0;
  double xJet = 0, yJet = 0, jetDrawAngle = 0;
  double nextSmoke = 0;  // life time at which the next jet particle is due

  // Walls: -1 pressed to the left one, 1 to the right one, 0 free; frames pressed.
  double atTheWall = 0, wallGrindTime = 0;

  double outOfActZone = 0;          // frames beyond the bound work or combat zone
  double zoneItemSwitchDelay = 0;   // frames, counted down; nothing reads it
  bool isInCover = false;
  double gemBump = 0;  // the HUD gem icon's pop; a gem pickup sets it, the HUD eases it back
};

// Starts a run with a new player at (x, y).
void SpawnPlayer(double x, double y);
// The state callback: a shield rises on entering combat, the tool comes out on entering work.
void PlayerStateChanged(Player& player, const StateValue& now, const StateValue& previous);
