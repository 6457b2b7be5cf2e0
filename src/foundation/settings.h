#pragma once
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// Player settings live in Game.cfg; these read and write them.
const nlohmann::json& CfgSet(const std::string& key, const nlohmann::json& value, bool save = false);
// The stored value, or `fallback` when the key holds none. A stored false or 0 comes back as it is.
nlohmann::json CfgGet(const std::string& key, const nlohmann::json& fallback = nullptr);
// A setting that holds a number, as one; `fallback` when it holds none or anything else.
double CfgNumber(const std::string& key, double fallback);
void CfgSetupDefaults();
// Runs at the end of a successful load; there is nothing left to set up by then.
void CfgSetup();
// Hands a changed "music" or "sound" level to the mixer once the preload is done. Answers what the
// mixer's level function answers, false when nothing was called.
bool CfgChanged(const std::string& key, const nlohmann::json& now, const nlohmann::json& old = false);

// Writes "game.txt" whole (settings, the three statistics records, the unlocks). False, and logged,
// when the file could not be written; the records stay as they are in memory.
bool GameSave();
// Reads "game.txt" into the settings, statistics and unlocks, once per program start.
void GameLoad();
// Hands the loaded sound and music levels to the mixer.
void ConfigApply();

// Answers the value to store for `key`, or nothing to keep the target's own value.
using StructLoadCheck =
    std::function<std::optional<nlohmann::json>(const std::string& key, const nlohmann::json& value)>;
// For each key that `target` already has and `source` has too, the target takes the source's value
// (through `check` when one is given). Keys only the source has are ignored. Both are JSON objects;
// anything else in `source` changes nothing.
void struct_load(nlohmann::json& target, const nlohmann::json& source, const StructLoadCheck& check = {});
