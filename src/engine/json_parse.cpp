#include "engine/json_parse.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace {

struct TooDeep : std::runtime_error {
  TooDeep() : std::runtime_error("nested deeper than " + std::to_string(kMaxJsonDepth) + " levels") {}
};

// Appends the text of `value` to `out` and stops once `out` reaches `limit`. Each level writes its
// bracket before going down, so the recursion is never deeper than `limit`.
void Snip(const nlohmann::json& value, std::string& out, size_t limit) {
  if (out.size() >= limit) return;
  if (value.is_array() || value.is_object()) {
    const bool isObject = value.is_object();
    out += isObject ? '{' : '[';
    bool first = true;
    for (auto it = value.begin(); it != value.end() && out.size() < limit; ++it) {
      if (!first) out += ',';
      first = false;
      if (isObject) {
        Snip(nlohmann::json(it.key().substr(0, limit)), out, limit);
        out += ':';
      }
      Snip(*it, out, limit);
    }
    out += isObject ? '}' : ']';
  } else if (value.is_string()) {
    const std::string& s = value.get_ref<const std::string&>();
    out += nlohmann::json(s.substr(0, limit)).dump();
  } else {
    out += value.dump();
  }
}

}  // namespace

std::optional<nlohmann::json> JsonParse(std::string_view text, std::string* error) {
  // The depth handed to the callback counts the containers around the one being opened.
  const nlohmann::json::parser_callback_t limit = [](int depth, nlohmann::json::parse_event_t event,
                                                     nlohmann::json&) {
    if ((event == nlohmann::json::parse_event_t::object_start ||
         event == nlohmann::json::parse_event_t::array_start) &&
        depth >= kMaxJsonDepth)
      throw TooDeep();
    return true;
  };
  try {
    return nlohmann::json::parse(text, limit);
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

std::string JsonSnippet(const nlohmann::json& value, size_t limit) {
  std::string out;
  Snip(value, out, limit);
  if (out.size() > limit) {
    out.resize(limit > 3 ? limit - 3 : 0);
    out += "...";
  }
  return out;
}
