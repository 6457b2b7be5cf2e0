/*
 * Drives a HitFlash by hand and checks which colour each drawn frame gets. Runs calls FlashUpdate
 * once a frame and packs the answers into (colour, length) pairs, so a whole flash compares
 * against one short table. FlashSetup comes first and sets the base colour, Flash starts or
 * restarts the timeline, and FlashStop cuts it short.
 */
#include "gameplay/effects/flash.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

constexpr int kHit = 3490763, kBase = kFlashWhite, kGrey = 8421504, kRed = 0x0000FF;

// The colours of `frames` drawn frames, as runs of (colour, frames).
std::vector<std::pair<int, int>> Runs(HitFlash& f, int frames, bool paused = false) {
  std::vector<std::pair<int, int>> out;
  for (int i = 0; i < frames; i++) {
    // Unless paused, a call moves the flash on as well as giving the colour, so it runs exactly
    // once per counted frame.
    const int c = FlashUpdate(f, paused);
    if (out.empty() || out.back().first != c) {
      out.emplace_back(c, 1);
    } else {
      out.back().second++;
    }
  }
  return out;
}

using Course = std::vector<std::pair<int, int>>;

// With count n and duration d the last phase ends on frame (n + 1) x d. For 3 and 10 that is frame
// 40, which still shows the flash colour once because the count is odd; 2 and 10 end on frame 30,
// already in the base colour.
TEST(FlashTest, TimelinesOfAFlash) {
  struct Case {
    const char* name;
    int base, count, colour, duration, frames;
    Course expect;
  };
  const Case cases[] = {
      {"damage: three changes of ten",
       kBase,
       3,
       kHit,
       10,
       80,
       {{kHit, 9}, {kBase, 10}, {kHit, 10}, {kBase, 10}, {kHit, 1}, {kBase, 40}}},
      {"locked item: two changes of ten",
       kBase,
       2,
       kHit,
       10,
       60,
       {{kHit, 9}, {kBase, 10}, {kHit, 10}, {kBase, 31}}},
      {"short phases", kBase, 2, kRed, 4, 20, {{kRed, 3}, {kBase, 4}, {kRed, 4}, {kBase, 9}}},
      {"a grey card's base returns", kGrey, 1, kHit, 5, 15, {{kHit, 4}, {kGrey, 5}, {kHit, 1}, {kGrey, 5}}},
      {"no count: one phase only", kBase, 0, kHit, 3, 6, {{kHit, 2}, {kBase, 4}}},
  };
  for (const Case& c : cases) {
    HitFlash f;
    FlashSetup(f, c.base);
    EXPECT_EQ(Runs(f, 5), (Course{{c.base, 5}})) << c.name << ": nothing runs before a flash";
    Flash(f, c.count, c.colour, c.duration);
    EXPECT_EQ(Runs(f, c.frames), c.expect) << c.name;
  }
}

TEST(FlashTest, APauseHoldsTheFlashWhereItIs) {
  HitFlash f;
  FlashSetup(f);
  Flash(f, 3, kHit, 10);
  EXPECT_EQ(Runs(f, 12), (Course{{kHit, 9}, {kBase, 3}}));
  EXPECT_EQ(Runs(f, 30, true), (Course{{kBase, 30}}));
  // The base phase had 3 of its 10 frames before the pause, so 7 remain after it.
  EXPECT_EQ(Runs(f, 40), (Course{{kBase, 7}, {kHit, 10}, {kBase, 10}, {kHit, 1}, {kBase, 12}}));

  // Once a damage flash is over, a paused object shows the flash colour its last phase left; after a
  // flash of two changes it shows its normal colour.
  EXPECT_EQ(Runs(f, 10, true), (Course{{kHit, 10}}));
  Flash(f, 2, kHit, 10);
  Runs(f, 60);
  EXPECT_EQ(Runs(f, 10, true), (Course{{kBase, 10}}));
}

TEST(FlashTest, ASecondFlashStartsOverAndStopEndsIt) {
  HitFlash f;
  FlashSetup(f);
  Flash(f, 3, kHit, 10);
  Runs(f, 15);
  Flash(f, 1, kRed, 5);
  EXPECT_EQ(Runs(f, 20), (Course{{kRed, 4}, {kBase, 5}, {kRed, 1}, {kBase, 10}}));

  Flash(f, 3, kHit, 10);
  Runs(f, 3);
  // Grey is neither the base nor a flash colour here, so the value returned must be flashBack,
  // while later frames still draw the base.
  f.flashBack = kGrey;
  EXPECT_EQ(FlashStop(f), kGrey);
  EXPECT_EQ(f.flashTimer, 0);
  EXPECT_EQ(f.flashCount, 0);
  EXPECT_EQ(Runs(f, 3), (Course{{kBase, 3}}));
}

}  // namespace
