/*
 * Stateless helpers that turn JSON values, texts, times and folders into results for callers. What
 * state they touch is reached through world(): the scratch list of Config in string_split and the
 * data structure store in foreach. Bad input tends to give a neutral result, such as 0, an empty
 * text or an unchanged target, often with a log line. Larger helpers rest on small ones:
 * struct_inject and struct_sync both decide through struct_get and dumb_compare, the colour
 * functions through ParseHex, and directory_last through string_split.
 */
#include "foundation/helpers.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>

#include "foundation/config.h"
#include "foundation/files.h"

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// printf into a string of whatever length it needs.
template <class... A>
std::string Printf(const char* format, A... args) {
  // The first call only measures and the second writes. The size passed is one above the text's
  // length because snprintf also writes a closing zero, which lands on the string's own
  // terminator.
  const int n = std::snprintf(nullptr, 0, format, args...);
  if (n <= 0) return "";
  std::string out(size_t(n), '\0');
  std::snprintf(out.data(), out.size() + 1, format, args...);
  return out;
}

double NumberOf(const json& v) {
  if (v.is_boolean()) return v.get<bool>() ? 1.0 : 0.0;
  return v.is_number() ? v.get<double>() : 0.0;
}

// Multiplies by 16 before adding each digit: "1F" gives 1, then 1 * 16 + 15 = 31. One bad
// character rejects the whole text, while an empty text counts as 0.
std::optional<uint64_t> ParseHex(const std::string& text) {
  uint64_t v = 0;
  for (unsigned char c : text) {
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else if (c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else {
      return std::nullopt;
    }
    v = v * 16 + uint64_t(digit);  // unsigned: an over-long text wraps instead of overflowing
  }
  return v;
}

std::string TwoDigits(double part) { return (part < 10 ? "0" : "") + Printf("%.0f", part); }

// Glob match with "*" (any run) and "?" (any one character).
bool Matches(const char* pattern, const char* name) {
  if (*pattern == '\0') return *name == '\0';
  // The star first tries to match nothing, then takes one character and stays in force. For "a*c"
  // on "abc" it fails against "b", takes it, and then "c" matches.
  if (*pattern == '*') return Matches(pattern + 1, name) || (*name != '\0' && Matches(pattern, name + 1));
  if (*name == '\0') return false;
  return (*pattern == '?' || *pattern == *name) && Matches(pattern + 1, name + 1);
}

// "*.*" needs its own case: Matches would demand a dot, leaving out folders whose names have none.
bool MatchesFilter(const std::string& filter, const std::string& name) {
  return filter == "*.*" || Matches(filter.c_str(), name.c_str());
}

std::string TypeName(const json& v) { return v.is_null() ? "undefined" : v.type_name(); }

}  // namespace

// ---- Arrays ----

json NumberAdd(const json& a, const json& b) {
  if (a.is_number_integer() && b.is_number_integer()) {
    // Two integers give an integer unless the sum leaves the int64_t range; then the
    // floating-point sum below is used, which may lose low digits.
    int64_t sum;
    if (!__builtin_add_overflow(a.get<int64_t>(), b.get<int64_t>(), &sum)) return sum;
  }
  return NumberOf(a) + NumberOf(b);
}

json& array_group(json& pairs, const json& pair) {
  if (!pair.is_array() || pair.size() != 2 || !pair[1].is_number()) {
    Log("array_group: a pair is [key, amount], not " + pair.dump());
    return pairs;
  }
  if (pairs.is_null()) pairs = json::array();
  if (!pairs.is_array()) {
    Log("array_group: not an array of pairs: " + pairs.dump());
    return pairs;
  }
  bool matched = false;
  for (json& e : pairs) {
    if (e.is_array() && e.size() == 2 && e[0] == pair[0] && e[1].is_number()) {
      e[1] = NumberAdd(e[1], pair[1]);
      matched = true;
    }
  }
  if (!matched) pairs.push_back(pair);
  return pairs;
}

// ---- Instances ----

Instance* instance_create(double x, double y, const std::string& kind) {
  Instance* inst = world().create(x, y, kind);
  if (!inst) Log("instance_create: no kind \"" + kind + "\" to create");
  return inst;
}

// ---- Records ----

json struct_get_safe(const json& record, const std::string& key, const json& def) {
  if (record.is_object()) {
    auto it = record.find(key);
    if (it != record.end()) return *it;
  }
  return def;
}

json struct_get(const json& record, const std::string& key) { return struct_get_safe(record, key, nullptr); }

bool dumb_compare(const json& a, const json& b) {
  if (a.type() == b.type()) return true;
  if (a.is_null() || b.is_null()) return false;
  // nlohmann::json has separate types for signed, unsigned and floating-point numbers, so without
  // this step 1 and 1.5 would count as different types.
  auto numeric = [](const json& v) { return v.is_number() || v.is_boolean(); };
  return numeric(a) && numeric(b);
}

void struct_inject(json& target, const json& source) {
  if (!source.is_object()) return;
  if (!target.is_object()) {
    Log("struct_inject: the target is not a record: " + target.dump());
    return;
  }
  for (const auto& [key, value] : source.items()) {
    // struct_get answers null for a key the target lacks, so a missing key accepts only a null;
    // other values are logged and not added.
    if (dumb_compare(struct_get(target, key), value)) {
      target[key] = value;
    } else {
      Log("TYPE IS NOT THE SAME OF: " + key);
    }
  }
}

json& struct_sync(json& target, const json& defaults) {
  if (!defaults.is_object()) return target;
  if (target.is_null()) target = json::object();
  if (!target.is_object()) {
    Log("struct_sync: the target is not a record: " + target.dump());
    return target;
  }
  // A missing key reads as null, so a default that is not null fills it in. Target {"a": 5} with
  // defaults {"a": 1, "b": 2} becomes {"a": 5, "b": 2}. Nested records are compared by type alone
  // and not filled.
  for (const auto& [key, value] : defaults.items())
    if (!dumb_compare(struct_get(target, key), value)) target[key] = value;
  return target;
}

// ---- Texts ----

std::string String(const json& value) { return LogText(value); }

std::string string_ucfirst(const std::string& text) {
  std::string out = text;
  if (!out.empty()) out[0] = char(std::toupper(static_cast<unsigned char>(out[0])));
  return out;
}

std::string string_upper(const std::string& text) {
  std::string out = text;
  for (char& c : out) c = char(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::string string_sign(double value, bool blank) {
  if (value > 0) return "+";
  return blank ? "" : "-";
}

std::string bool_word(bool value, const std::string& yes, const std::string& no) { return value ? yes : no; }

// A negative width would make printf pad on the right, hence the lower limit of 0. For -3.6 and
// width 3 the value rounds to -4 and prints as "-04".
std::string string_leading(double value, int width) {
  if (!std::isfinite(value)) value = 0;
  // + 0.0 turns a rounded -0 into 0, so -0.4 does not print as "-0".
  return Printf("%0*.0f", std::max(width, 0), std::round(value) + 0.0);
}

std::string FormatArgs(std::string format, const std::vector<json>& args) {
  for (size_t i = 0; i < args.size(); i++) {
    const std::string token = "%" + std::to_string(i + 1);
    const size_t at = format.find(token);
    if (at != std::string::npos) format.replace(at, token.size(), String(args[i]));
  }
  return format;
}

// The result is a copy, so it survives the next split, which clears the scratch list. For the same
// reason text and delimiter must not refer to elements of that list. "a,b," split at "," gives
// "a", "b" and "", the last from the push after the loop.
std::vector<std::string> string_split(const std::string& text, const std::string& delimiter) {
  std::vector<std::string> own;
  Config* cfg = world().single<Config>();
  std::vector<std::string>& pieces = cfg ? cfg->splitScratch : own;
  pieces.clear();
  if (delimiter.empty()) {
    pieces.push_back(text);
    return pieces;
  }
  size_t from = 0;
  for (size_t at; (at = text.find(delimiter, from)) != std::string::npos; from = at + delimiter.size())
    pieces.push_back(text.substr(from, at - from));
  pieces.push_back(text.substr(from));
  return pieces;
}

// ---- Colours ----

long long hex_to_dec(const std::string& text) {
  const std::optional<uint64_t> v = ParseHex(text);
  if (!v) {
    Log("hex_to_dec: not hexadecimal digits: \"" + text + "\"");
    return 0;
  }
  return static_cast<long long>(*v);
}

// Swaps the outer bytes, since the text has red first and the colour has it lowest. "FF8000" reads
// as 16744448; red moves down to 255, green stays at 32768, blue is 0, giving 33023.
int hex_to_color(const std::string& text) {
  const long long v = hex_to_dec(text);
  return int(((v & 16711680) >> 16) | (v & 65280) | ((v & 255) << 16));
}

int string_to_color(const std::string& text) {
  std::string t = text;
  for (char& c : t) c = char(std::toupper(static_cast<unsigned char>(c)));
  if (const size_t hash = t.find('#'); hash != std::string::npos) t.erase(hash, 1);
  if (t.size() != 6 || !ParseHex(t)) return 16777215;
  return hex_to_color(t);
}

// ---- Times ----

std::string TimeString(double seconds) {
  if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
  // Each part is rounded down, so 59.9 seconds never shows as 60. For 3725: 1 hour, then 125 / 60
  // gives 2 minutes, and the remainder is 5, so "01:02:05".
  const double hours = std::floor(seconds / 3600);
  const double minutes = std::floor((seconds - 3600 * hours) / 60);
  const double secs = std::floor(std::fmod(seconds, 60));
  return TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(secs);
}

std::string time_string(const std::tm& local) {
  return std::to_string(local.tm_year + 1900) + string_leading(local.tm_mon + 1, 2) +
         string_leading(local.tm_mday, 2) + string_leading(local.tm_hour, 2) +
         string_leading(local.tm_min, 2);
}

std::string time_string() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  return time_string(local);
}

// ---- Files ----

std::string string_from_file(const std::string& path) {
  std::string text = FileRead(path);
  if (const size_t zero = text.find('\0'); zero != std::string::npos) text.resize(zero);
  return text;
}

std::string directory_last(const std::string& path) {
  std::string p = path;
  std::replace(p.begin(), p.end(), '\\', '/');
  const std::vector<std::string> parts = string_split(p, "/");
  // Walks from the last piece down to index 1; the test comes before the decrement, so the
  // unsigned index cannot wrap. For "a/b c/" the empty last piece is skipped and "b c" comes back
  // as "bc".
  for (size_t i = parts.size(); i-- > 1;) {
    std::string part = parts[i];
    if (const size_t space = part.find(' '); space != std::string::npos) part.erase(space, 1);
    if (!part.empty()) return part;
  }
  return "";
}

std::vector<std::string> directory_list(const std::string& path, const std::string& filter) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(DataPath(path), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (it->is_directory(ec) && MatchesFilter(filter, name)) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  std::vector<std::string> out;
  // The results keep the caller's path, not the resolved one, and no separator is put before the
  // name, so path should end in "/".
  for (const std::string& name : names) out.push_back(path + name + "/");
  return out;
}

bool file_copy_dir(const std::string& from, const std::string& to, bool withDirectories) {
  const fs::path src = DataPath(from), dst = DataPath(to);
  std::error_code ec;
  fs::create_directories(dst, ec);
  if (ec || !fs::is_directory(src, ec)) {
    Log("file_copy_dir: cannot copy " + from + " to " + to);
    return false;
  }
  bool ok = true;
  for (fs::directory_iterator it(src, ec), end; !ec && it != end; it.increment(ec)) {
    // Errors of a single entry are kept apart from ec, which controls the walk: one failed copy is
    // logged and the remaining entries are still tried.
    std::error_code copyError;
    const fs::path target = dst / it->path().filename();
    if (it->is_regular_file(copyError)) {
      fs::copy_file(it->path(), target, fs::copy_options::overwrite_existing, copyError);
    } else if (withDirectories && it->is_directory(copyError)) {
      fs::copy(it->path(), target, fs::copy_options::recursive | fs::copy_options::overwrite_existing,
               copyError);
    } else {
      continue;
    }
    if (copyError) {
      Log("file_copy_dir: cannot copy " + it->path().string() + ": " + copyError.message());
      ok = false;
    }
  }
  if (ec) {
    Log("file_copy_dir: cannot read " + from + ": " + ec.message());
    ok = false;
  }
  return ok;
}

// ---- Iteration ----

void foreach(const json& container, const ForeachFn& fn, DsKind kind) {
  if (container.is_object()) {
    // This is walked in place, so fn must not add or remove keys. The index follows the sorted key
    // order of nlohmann::json, not the order of insertion.
    int i = 0;
    for (const auto& [key, value] : container.items()) fn(value, i++, key);
    return;
  }
  if (container.is_array()) {
    for (size_t i = 0; i < container.size(); i++) fn(container[i], int(i), nullptr);
    return;
  }
  DsStore& ds = world().ds;
  // A handle means nothing without its kind, which picks the store to search. An unknown handle or
  // kind falls through to the log line at the end.
  const int id = container.is_number_integer() ? container.get<int>() : kNoDs;
  // Each loop runs over a copy, so fn may change the container it walks.
  if (const DsList* l = kind == DsKind::List ? ds.list(id) : nullptr) {
    const std::vector<DsValue> items = l->items;
    for (size_t i = 0; i < items.size(); i++) fn(items[i].value, int(i), nullptr);
    return;
  }
  if (const DsMap* m = kind == DsKind::Map ? ds.map(id) : nullptr) {
    const auto pairs = m->pairs;
    for (size_t i = 0; i < pairs.size(); i++) fn(pairs[i].second.value, int(i), pairs[i].first);
    return;
  }
  if (DsGrid* g = kind == DsKind::Grid ? ds.grid(id) : nullptr) {
    const DsGrid copy = *g;
    for (int row = 0; row < copy.height; row++)
      for (int column = 0; column < copy.width; column++) fn(copy.at(column, row), column, row);
    return;
  }
  Log("Cannot iterate over datatype \"" + TypeName(container) + "\"");
}
