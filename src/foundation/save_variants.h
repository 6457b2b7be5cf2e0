#pragma once
#include <ctime>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

// Per-mode save files, the choice between a local and a cloud copy, and dated backups. Nothing in the
// game saves or loads through these; the one live save is "game.txt" (settings.h).

// "saves/" + mode + ".zub"; "" (logged) for a mode that is empty or would leave the saves folder.
std::string SaveFile(const std::string& mode);
bool SaveExists(const std::string& mode);
// Deletes the mode's save file, logged, and its cloud copy when the cloud has one.
void SaveDelete(const std::string& stage);
// Hands the stage's save file, when there is one, to GameSaveLoad (nothing when it does not parse).
void GameStageLoad(const std::string& stage);
// Logs "GameSaveLoad()"; nothing is restored from a per-mode save.
void GameSaveLoad(const std::optional<nlohmann::json>& map);
void GameDataLoad();
// The local or the cloud save map, whichever is newer by its "kills"; either may be missing (nothing).
// Without a cloud copy it answers the local one and marks Game.cloudRisk.
std::optional<nlohmann::json> GameChooseData(const std::optional<nlohmann::json>& local,
                                             const std::optional<nlohmann::json>& cloud, const std::string& file);

// "backups/" + the file's name with "." + year + month + day + hour (not zero-filled) before its extension.
std::string SaveBackupPath(const std::string& file, const std::tm& when);
// On desktop systems, copies an existing file to its backup path for this hour. True when copied.
bool SaveBackup(const std::string& file);

// The Steam cloud. This build has no Steam client: the cloud is never available and holds nothing.
bool SteamCloudAvailable();
bool SteamCloudFileExists(const std::string& name);
bool SteamCloudFileDelete(const std::string& name);
