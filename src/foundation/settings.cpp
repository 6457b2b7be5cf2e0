#include "foundation/settings.h"

#include "engine/world.h"
#include "foundation/mixer.h"
#include "gameplay/run/game.h"

const nlohmann::json& CfgSet(const std::string& key, const nlohmann::json& value, bool save) {
  nlohmann::json& cfg = the<Game>().cfg;
  cfg[key] = value;
  if (save) GameSave();
  return cfg[key];
}

nlohmann::json CfgGet(const std::string& key, const nlohmann::json& fallback) {
  const nlohmann::json& cfg = the<Game>().cfg;
  auto it = cfg.find(key);
  return it == cfg.end() || it->is_null() ? fallback : *it;
}

void CfgSetupDefaults() {
  CfgSet("music", 0.5);
  CfgSet("sound", 0.6);
  CfgSet("stickSize", 0.9);
  CfgSet("stickType", 1);
  CfgSet("stickVisible", true);
  CfgSet("blur", false);
  CfgSet("char-1", "pig");
  CfgSet("reviewRequest", false);
}

// Scaffold: the save file comes with the issue "Settings, save file, statistics, crash report and dormant
// save variants".
void GameSave() {}
void GameLoad() {}
void ConfigApply() { MixerLevelsUpdate(); }
