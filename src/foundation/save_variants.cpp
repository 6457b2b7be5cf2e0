/*
 * Turns a mode name into a save path that the existence, delete and load functions share, picks
 * between a local and a cloud save by kill count, and copies files under an hour-stamped name.
 * Loading ends in GameSaveLoad, which only logs, so the parsed map goes no further. The cloud
 * functions answer false, so SaveDelete removes just the local file.
 */
#include "foundation/save_variants.h"

#include <filesystem>

#include "engine/world.h"
#include "foundation/files.h"
#include "foundation/platform.h"
#include "gameplay/run/game.h"

using nlohmann::json;

namespace {

bool ExistingMap(const std::optional<json>& map) { return map && map->is_object(); }

// A missing or non-numeric count becomes 0, so the caller can always convert the result to double.
json Kills(const json& map) {
  auto it = map.find("kills");
  return it != map.end() && it->is_number() ? *it : json(0);
}

}  // namespace

std::string SaveFile(const std::string& mode) {
  if (mode.empty() || mode.find_first_of("/\\") != std::string::npos) {
    Log("No save file for the mode \"" + mode + "\"");
    return "";
  }
  return "saves/" + mode + ".zub";
}

bool SaveExists(const std::string& mode) { return FileExists(SaveFile(mode)); }

void SaveDelete(const std::string& stage) {
  const std::string path = SaveFile(stage);
  if (!FileExists(path)) return;
  Log("Deleting the save file: " + path);
  FileDelete(path);
  if (SteamCloudAvailable() && SteamCloudFileExists(path)) SteamCloudFileDelete(path);
}

void GameStageLoad(const std::string& stage) {
  const std::string path = SaveFile(stage);
  if (FileExists(path)) GameSaveLoad(JsonLoad(path));
}

void GameSaveLoad(const std::optional<json>&) { Log("GameSaveLoad()"); }

void GameDataLoad() {}

std::optional<json> GameChooseData(const std::optional<json>& local, const std::optional<json>& cloud,
                                   const std::string& file) {
  Log("Checking file: " + file);
  // Tested before local: with both missing, the risk is still marked and local goes back as it
  // came.
  if (!ExistingMap(cloud)) {
    Log("No cloud data, risk of a conflict");
    if (Game* game = world().single<Game>()) game->cloudRisk = true;
    return local;
  }
  if (!ExistingMap(local)) {
    Log("No local data, using cloud");
    return cloud;
  }
  const json localKills = Kills(*local), cloudKills = Kills(*cloud);
  // Strictly greater, so a tie of 7 and 7 keeps local, while cloud 12 beats a local save without
  // kills, which counts as 0.
  if (cloudKills.get<double>() > localKills.get<double>()) {
    Log("Using cloud data, because it's newer");
    return cloud;
  }
  Log("Local data is newer (" + LogText(localKills) + "/" + LogText(cloudKills) + ")");
  return local;
}

std::string SaveBackupPath(const std::string& file, const std::tm& when) {
  const std::filesystem::path name = std::filesystem::path(file).filename();
  // tm_year counts from 1900 and tm_mon from 0: with year 124, month 2, day 5 and hour 9, game.txt
  // becomes backups/game.2024359.txt.
  const std::string stamp = "." + std::to_string(when.tm_year + 1900) + std::to_string(when.tm_mon + 1) +
                            std::to_string(when.tm_mday) + std::to_string(when.tm_hour);
  return "backups/" + name.stem().string() + stamp + name.extension().string();
}

bool SaveBackup(const std::string& file) {
  if (OsIsPhone() || !FileExists(file)) return false;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return FileWrite(SaveBackupPath(file, local), FileRead(file));
}

bool SteamCloudAvailable() { return false; }
bool SteamCloudFileExists(const std::string&) { return false; }
bool SteamCloudFileDelete(const std::string&) { return false; }
