#pragma once
#include "interface/widgets.h"

// The score page's tilted plate: the run's score counting up from zero with a tick, a star that shrinks
// in from four times its size on a new best (or a tie), the leaderboard rank once it is known, and the
// run's gems and distance beside it. It counts only while `interactive`, which its page gives it while the
// page is shown. Frames, whatever the time scale.
class ScoreWidget : public Element {
 public:
  void Create() override;
  void Step() override;
  void DrawEnd() override;

  double totalScore = 0;     // the run's score
  double bestScore = 0;      // the best score, the run already folded in
  bool newBest = false;      // the run's score equals the best (a new best or a tie)
  double scoreCounter = 0;   // the score shown
  double scoreSpeed = 12;    // points a counting step
  double scoreBounce = 0.3;  // extra scale of the digits
  bool counting = false;
  double starScale = 1, starAngle = 0;  // degrees
  bool starBounced = false;  // the star's entrance has happened
  int scoreRank = 0;         // the leaderboard rank; 0 = none known
};
