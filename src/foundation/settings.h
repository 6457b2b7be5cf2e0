#pragma once
#include <string>

#include <nlohmann/json.hpp>

// Player settings live in Game.cfg; these read and write them.
const nlohmann::json& CfgSet(const std::string& key, const nlohmann::json& value, bool save = false);
// The stored value, or `fallback` when the key holds none. A stored false or 0 comes back as it is.
nlohmann::json CfgGet(const std::string& key, const nlohmann::json& fallback = nullptr);
void CfgSetupDefaults();

void GameSave();
void GameLoad();
void ConfigApply();
