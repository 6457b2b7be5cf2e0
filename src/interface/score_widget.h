#pragma once
#include "engine/instance.h"

// The score page's score counter.
// Scaffold: replaced by the issue "The phone-styled title pages...". Only the rank it shows.
class ScoreWidget : public Instance {
 public:
  int scoreRank = 0;  // the leaderboard rank; 0 = none known
};
