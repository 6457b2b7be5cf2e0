#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

class World;

// Where a test's screenshot is written: $SKYSHAFT_TEST_SHOTS to keep it for a look, else the test's folder.
inline std::filesystem::path ShotPath(const std::filesystem::path& fallbackDir, const std::string& name) {
  if (const char* dir = std::getenv("SKYSHAFT_TEST_SHOTS"); dir && *dir) return std::filesystem::path(dir) / name;
  return fallbackDir / name;
}

// The world's last frame as a PNG at `file` (through the SDL presenter, apart from the engine's headers,
// which SDL's clash with); whether it was written.
bool SaveFramePng(const World& w, const std::filesystem::path& file);
