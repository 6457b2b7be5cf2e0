/*
 * Lets the page autopilot tap through the title and the game over until a run is going, and counts
 * the page turns from the log. Each frame takes its input first, then runs, then clears the input
 * edges.
 */
#include "platform/sim/autopilot_pages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "gameplay/run/game.h"
#include "interface/phone_interface.h"
#include "support/world_fixture.h"

namespace {

class AutopilotPagesTest : public GameTest {
 protected:
  // Frames, each with the autopilot's input, until the state is `state` (at most `limit`).
  int RunUntil(const std::string& state, int limit) {
    int n = 0;
    // Returns limit when the state never comes, so callers check for a result below it.
    while (GameState().text() != state && n < limit) {
      AutopilotTapPages(w, pages);
      RunFrames(1);
      w.input.EndFrame();
      n++;
    }
    return n;
  }
  int Turns() const {
    return int(std::count_if(log().begin(), log().end(),
                             [](const std::string& l) { return l.find("NextFrame") != std::string::npos; }));
  }
  AutopilotPages pages;
};

TEST_F(AutopilotPagesTest, PassesTheTitleAndTheGameOverLikeAPersonTapping) {
  StartGameOnTitle();
  const int title = RunUntil("running", 600);
  EXPECT_LT(title, 600);
  EXPECT_EQ(Turns(), 2) << "one tap a page, none while the screen slides in or out";
  EXPECT_FALSE(AutopilotTapPages(w, pages)) << "no phone screen: the steering's turn";

  // Turns() counts over the whole log, so the title's two turns must go first.
  ClearLog();
  GameOver();
  EXPECT_LT(RunUntil("running", 600), 600);
  EXPECT_EQ(Turns(), 3)
      << "the score page comes by itself, then a tap for the characters page and one to start";
}

}  // namespace
