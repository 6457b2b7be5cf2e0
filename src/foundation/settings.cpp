#include "foundation/settings.h"

#include <cmath>
#include <cstdint>

#include "engine/json_parse.h"
#include "engine/to_int.h"
#include "engine/world.h"
#include "foundation/achievements.h"
#include "foundation/config.h"
#include "foundation/files.h"
#include "foundation/mixer.h"
#include "gameplay/items/item_catalogue.h"
#include "gameplay/run/game.h"

using nlohmann::json;

namespace {

constexpr const char* kSaveFile = "game.txt";

// Set when an unusable "game.txt" could not be moved aside: saving over it would lose what it holds.
bool g_saveBlocked = false;

// Only the start of a rejected value is shown, so a damaged file cannot flood the log.
void LogRejected(const std::string& where, const json& value) {
  Log("game.txt: " + where + " = " + JsonSnippet(value) + " rejected, the default stays");
}

bool FiniteNumber(const json& v) { return v.is_number() && std::isfinite(v.get<double>()); }

// The eight settings and what the file may give each of them.
std::optional<json> CheckSetting(const std::string& key, const json& v) {
  if (key == "music" || key == "sound") {
    if (FiniteNumber(v) && v.get<double>() >= 0 && v.get<double>() <= 1) return v;
  } else if (key == "stickSize") {
    if (FiniteNumber(v) && v.get<double>() > 0) return v;
  } else if (key == "stickType") {
    if (FiniteNumber(v)) {
      const double d = v.get<double>();
      if (d == std::floor(d) && d >= 0 && d <= 2) return to_int(d);
    }
  } else if (key == "stickVisible" || key == "blur" || key == "reviewRequest") {
    if (v.is_boolean()) return v;
  } else if (key == "char-1") {
    if (v == "pig" || v == "cat" || v == "dog") return v;
  }
  LogRejected("cfg." + key, v);
  return std::nullopt;
}

// Whole numbers are written without a fraction, so the file reads as the counts it holds.
json StatsJson(const Stats& record) {
  json out = json::object();
  for (const auto& [name, value] : record.values) {
    if (value == std::floor(value) && std::fabs(value) < 9007199254740992.0)
      out[name] = int64_t(value);
    else
      out[name] = value;
  }
  return out;
}

json AllStatsJson(const Game& game) {
  json out = json::array();
  for (const Stats& record : game.stats) out.push_back(StatsJson(record));
  return out;
}

// Only names the record already has are taken, and only as finite numbers from 0: every statistic is a
// count or a total.
void StatsLoad(Stats& record, const json& source, size_t index) {
  const std::string where = "stats[" + std::to_string(index) + "]";
  if (!source.is_object()) {
    LogRejected(where, source);
    return;
  }
  for (auto& [name, value] : record.values) {
    auto it = source.find(name);
    if (it == source.end()) continue;
    if (FiniteNumber(*it) && it->get<double>() >= 0)
      value = it->get<double>();
    else
      LogRejected(where + "." + name, *it);
  }
}

// Only identifiers of the catalogue's items marked 1 are unlocks. Anything else would be written back by
// the next save, and enough of it would make the file too large for this reader.
json LocksLoad(const json& source) {
  json locks = json::object();
  size_t unknown = 0;
  for (auto it = source.begin(); it != source.end(); ++it) {
    if (!ItemKnown(it.key()))
      unknown++;
    else if (it->is_number() && it->get<double>() == 1)
      locks[it.key()] = 1;
    else
      LogRejected("locks." + it.key(), *it);
  }
  if (unknown) Log("game.txt: " + std::to_string(unknown) + " unlocks name no item and are left out");
  return locks;
}

// Why the parsed file cannot be used at all, or "" when it can.
std::string Unusable(const json& file) {
  if (!file.is_object()) return "it is not an object";
  if (file.contains("cfg") && !file["cfg"].is_object()) return "its \"cfg\" is not an object";
  if (file.contains("stats") && !file["stats"].is_array()) return "its \"stats\" is not a list";
  return "";
}

void FirstStart() { the<Config>().firstTime = true; }

}  // namespace

const json& CfgSet(const std::string& key, const json& value, bool save) {
  json& cfg = the<Game>().cfg;
  cfg[key] = value;
  if (save) GameSave();
  return cfg[key];
}

json CfgGet(const std::string& key, const json& fallback) {
  const json& cfg = the<Game>().cfg;
  auto it = cfg.find(key);
  return it == cfg.end() || it->is_null() ? fallback : *it;
}

double CfgNumber(const std::string& key, double fallback) {
  const json v = CfgGet(key);
  return FiniteNumber(v) ? v.get<double>() : fallback;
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

void CfgSetup() {}

bool CfgChanged(const std::string& key, const json& now, const json&) {
  Config* config = world().single<Config>();
  if (!config || !config->loaded || !FiniteNumber(now)) return false;
  if (key == "music") return MusicLevel(now.get<double>());
  if (key == "sound") SoundLevel(now.get<double>());
  return false;
}

void struct_load(json& target, const json& source, const StructLoadCheck& check) {
  if (!target.is_object() || !source.is_object()) return;
  for (auto& [key, value] : target.items()) {
    auto it = source.find(key);
    if (it == source.end()) continue;
    if (!check) {
      value = *it;
    } else if (auto taken = check(key, *it)) {
      value = std::move(*taken);
    }
  }
}

bool GameSave() {
  if (g_saveBlocked) {
    Log("GameSave: the unusable game.txt could not be moved aside and is not overwritten");
    return false;
  }
  Game& game = the<Game>();
  const json record = {{"cfg", game.cfg}, {"stats", AllStatsJson(game)}, {"locks", game.locks}};
  if (JsonSave(kSaveFile, record)) return true;
  Log("GameSave: game.txt was not written; the game goes on with what it holds");
  return false;
}

void GameLoad() {
  Log("GameLoad()");
  g_saveBlocked = false;
  if (!FileExists(kSaveFile)) {
    FirstStart();
    return;
  }
  std::string why;
  std::optional<json> loaded = JsonLoad(kSaveFile, &why);
  if (loaded) why = Unusable(*loaded);
  if (!why.empty()) {
    // Kept aside rather than overwritten: the next save would otherwise wipe totals, cards and unlocks.
    Log("game.txt cannot be used: " + why);
    g_saveBlocked = !FileMoveAside(kSaveFile);
    FirstStart();
    return;
  }
  const json& file = *loaded;
  Game& game = the<Game>();

  if (auto cfg = file.find("cfg"); cfg != file.end()) struct_load(game.cfg, *cfg, CheckSetting);
  if (auto stats = file.find("stats"); stats != file.end())
    for (size_t i = 0; i < game.stats.size() && i < stats->size(); i++) StatsLoad(game.stats[i], (*stats)[i], i);
  if (auto locks = file.find("locks"); locks != file.end()) {
    if (locks->is_object())
      game.locks = LocksLoad(*locks);
    else
      LogRejected("locks", *locks);
  }

  Log(game.locks);
  Log(game.cfg);
  Log(AllStatsJson(game));
  AchievementCheck();
  ItemLocksCheck();
  CfgSetup();
}

void ConfigApply() { MixerLevelsUpdate(); }
