#pragma once
#include <cstdint>
#include <random>

#include "platform/sim/autopilot_pages.h"

class World;
class Player;
class Thumbstick;

// A stand-in player for the headless program. It works the same engine input a finger would: between runs it
// gets the next run going, and in a run it holds the thumbstick and steers up the shaft through the widest free
// gaps above, away from what it sees ahead; with nothing else dangerous near, it holds beside a gem rock until
// its tool has mined it, and beside an enemy it is in combat with until its gun has brought it down; at a shop
// it holds its head on the first icon it can pay for until that is bought, and passes by the rest. Now and
// then its attention lapses and it flies straight up for a while without looking, as a person would, so it
// dies sooner or later and goes on to the next run.
class Autopilot {
 public:
  // Looks at the world and moves the finger; call before each frame, before any scripted input.
  void Apply(World& w);
  // Lifts the finger if it is down; for frames another hand works the mouse.
  void Release(World& w);

  // Where the autopilot would push the stick for this player now, degrees (90 is straight up the shaft): toward
  // a point a little way along the cheapest way up, which keeps off what blocks and to the middle of gaps.
  static double ChooseHeading(World& w, const Player& p);

 private:
  // Whether its attention is away this frame (it steers straight up, blind).
  bool Lapsing();
  void BetweenRuns(World& w);
  void Steer(World& w, const Thumbstick& stick, const Player& p, bool blind);

  // Frames of the current lapse still to go, and frames until the next one begins.
  int lapseLeft_ = 0;
  int untilLapse_ = 0;
  std::mt19937 attention_{7};  // its own generator, so the game's random draws stay as they are

  bool held_ = false;     // the finger is down on the thumbstick
  int shopFor_ = 0;       // frames it has spent at the shop it is buying from
  int mineFor_ = 0;       // frames it has held beside the gem rock it is mining
  int fightFor_ = 0;      // frames it has held beside the enemy it is fighting
  AutopilotPages pages_;  // its way through the phone screen's pages
};

// The headless report's tallies: runs that ended, obstacle blocks placed and shop purchases, over all runs.
class RunTally {
 public:
  // Call after each frame.
  void Count(World& w);
  int runsEnded = 0;
  int blocksPlaced = 0;
  int purchases = 0;

 private:
  bool over_ = false;
  int blocks_ = 0;
  double bought_ = 0;  // the run's "purchases" at the last look
};
