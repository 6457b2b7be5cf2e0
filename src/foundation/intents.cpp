/*
 * Reads and writes the single request held in Config, with every accessor going through IntentMap
 * and so coping with a missing Config. The result has its own field; other keys share one JSON
 * object.
 */
#include "foundation/intents.h"

#include "engine/world.h"
#include "foundation/config.h"

Intent* IntentMap() {
  Config* config = world().single<Config>();
  return config ? &config->intent : nullptr;
}

void IntentSet(const std::string& key, const nlohmann::json& value) {
  Intent* intent = IntentMap();
  if (!intent) return;
  if (key == "result")
    intent->result = value;
  else
    intent->values[key] = value;
}

void IntentSetResult(const nlohmann::json& value) { IntentSet("result", value); }

nlohmann::json IntentResult() {
  const Intent* intent = IntentMap();
  return intent ? intent->result : nullptr;
}

std::string IntentError() {
  const Intent* intent = IntentMap();
  if (!intent) return "";
  auto it = intent->values.find("error");
  return it != intent->values.end() && it->is_string() ? it->get<std::string>() : "";
}

void IntentError(const std::string& error) { IntentSet("error", error); }

// Numbers count from 0 but keys from 1, so nr 0 reads "param1". A missing parameter gives 0, a
// missing Config null.
nlohmann::json IntentParam(int nr) {
  const Intent* intent = IntentMap();
  if (!intent) return nullptr;
  auto it = intent->values.find("param" + std::to_string(nr + 1));
  return it == intent->values.end() ? nlohmann::json(0) : *it;
}

void IntentClear() {}
