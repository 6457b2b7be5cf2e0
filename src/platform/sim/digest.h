#pragma once
#include <cstdint>
#include <string>

class World;

// A digest of the game's state for comparing two runs frame for frame. A line is
//   FRAME WORLD-HASH STATS-HASH KIND#SERIAL:HASH ...
// with one entry per live instance (kind, position, motion, sprite and frame, alarms, state), so that
// the first line that differs names the frame, and the first entry that differs names the instance.
std::string DigestLine(const World& w, uint64_t frame);

// Where two digests part: "" when they are the same, else the first frame and instance that differ.
std::string DigestDifference(const std::string& a, const std::string& b);

// Frames between two digest lines.
inline constexpr uint64_t kDigestEvery = 60;
