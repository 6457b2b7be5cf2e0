#pragma once
#include <string>

#include <nlohmann/json.hpp>

// A request from one menu to another, with its result. Start-up stores Intent("none").
struct Intent {
  explicit Intent(std::string id = "none") : ID(std::move(id)) {}
  std::string ID;
  nlohmann::json result;  // null until set
};
