#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

class World;

struct ScreenshotRequest {
  std::string file;
  uint64_t frame = 0;
};

struct SimOptions {
  bool help = false;  // --help: print SimUsage and stop
  uint64_t frames = 600;
  std::optional<uint64_t> seed;
  std::string dataDir;  // "" for a fresh temporary folder
  std::string profile = "desktop";
  std::string logFile;  // "" for no log, "-" for standard output
  std::string reportFile;
  std::string digestFile;  // "" for no digest
  std::string inputFile;
  bool autopilot = false;
  std::vector<ScreenshotRequest> screenshots;
};

// A whole number written as decimal digits and nothing else (no sign, no spaces), at most `max`.
bool ParseWholeNumber(std::string_view text, uint64_t max, uint64_t& out);

// Reads the command line of skyshaft-sim. On a bad argument returns nothing and fills `error`.
std::optional<SimOptions> ParseSimArgs(int argc, const char* const* argv, std::string& error);
// The usage lines of skyshaft-sim, for --help and after a refused command line.
const char* SimUsage();

// Makes a fresh, empty temporary folder for a headless run's data.
std::string MakeTempDataDir();

struct SimHooks {
  // Called once the log is in place, before the room starts.
  std::function<void(World&)> beforeStart;
  // Called before every frame with the frame number (1 for the first).
  std::function<void(World&, uint64_t)> beforeFrame;
  // Called after every frame with the frame number (1 for the first).
  std::function<void(World&, uint64_t)> afterFrame;
  // Adds the game's own figures to the report.
  std::function<void(World&, nlohmann::json&)> fillReport;
  // Renders the frame just run to a PNG; false when it could not.
  std::function<bool(World&, const std::string&)> screenshot;
};

// Runs the world without a window for the requested frames. Returns the process exit code.
int RunHeadless(World& w, const SimOptions& opt, const SimHooks& hooks);
