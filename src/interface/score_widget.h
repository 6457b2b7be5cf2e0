#pragma once
#include "interface/widgets.h"

// The score page's score counter.
// Scaffold: replaced by the issue "Score widget, page item actions"; it holds what the score page gives it
// and the rank it shows, and draws nothing yet.
class ScoreWidget : public Element {
 public:
  double totalScore = 0;  // the run's score
  double bestScore = 0;   // the best score, the run already folded in
  bool newBest = false;   // the run's score equals the best (a new best or a tie)
  int scoreRank = 0;      // the leaderboard rank; 0 = none known
};
