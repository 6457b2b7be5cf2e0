#pragma once
#include <string>

#include <nlohmann/json.hpp>

// A request from one menu to another, with its result. Start-up stores Intent("none") in Config.intent.
struct Intent {
  explicit Intent(std::string id = "none") : ID(std::move(id)) {}
  std::string ID;
  nlohmann::json result;                             // null until set
  nlohmann::json values = nlohmann::json::object();  // the other keys: "param1".."param3", "return", "error"
};

// The accessors of Config.intent. Nothing in the game opens one menu from another through them yet;
// without a Config they store nothing and answer null.
void IntentSet(const std::string& key, const nlohmann::json& value);  // "result" goes to the result
void IntentSetResult(const nlohmann::json& value);
nlohmann::json IntentResult();
std::string IntentError();  // "" when none was stored
void IntentError(const std::string& error);
nlohmann::json IntentParam(int nr = 0);  // "param" + (nr + 1), 0 when missing
Intent* IntentMap();
void IntentClear();
