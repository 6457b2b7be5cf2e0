#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

// Every JSON text from outside the program (the save and editor files, set records, the clipboard,
// scripted input) is parsed here. Nesting deeper than kMaxJsonDepth is refused while parsing: nothing
// the game reads nests beyond a handful of levels, and copying, comparing or writing out a value nested
// thousands deep recurses once per level and runs out of stack.
inline constexpr int kMaxJsonDepth = 32;

// The parsed value, or nothing with the reason in `error` (when given): not JSON, or nested too deep.
std::optional<nlohmann::json> JsonParse(std::string_view text, std::string* error = nullptr);

// At most about `limit` characters of a value's JSON text, for a log line; cut short with "...". Only
// what is shown is ever written out, so a huge or deeply nested value costs no more than a small one.
std::string JsonSnippet(const nlohmann::json& value, size_t limit = 60);
