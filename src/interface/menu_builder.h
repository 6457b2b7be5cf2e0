#pragma once
#include <nlohmann/json_fwd.hpp>

class Menu;

// A menu is named by the routine that builds it: the routine, run on the new menu with the data given to
// MenuShow, and its name for the log. Two builders are the same menu when their routines are.
struct MenuBuilder {
  void (*build)(Menu& menu, const nlohmann::json& data) = nullptr;
  const char* name = "none";
  bool operator==(const MenuBuilder& other) const { return build == other.build; }
};
