#pragma once
#include <string>

class Instance;
class Object;

// A speech bubble over `owner`, `dist` units above it; returns the bubble, or nullptr when none was made.
Instance* Chat(Object& owner, const std::string& text = "", double dist = 0, bool replace = true);
