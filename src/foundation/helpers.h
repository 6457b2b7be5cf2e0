#pragma once
#include <ctime>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ds.h"
#include "engine/world.h"

// Small general helpers on arrays, texts, records, colours, times and files. Arrays count from 0.
// Records are JSON objects; "undefined" is a missing key or null. Colours are 24-bit with red in the
// low byte.

namespace detail {
template <class C>
inline constexpr bool kIsJson = std::is_same_v<std::remove_cvref_t<C>, nlohmann::json>;
}

// ---- Arrays (std::vector or JSON arrays) ----

template <class C>
int len(const C& array) {
  if constexpr (detail::kIsJson<C>) {
    if (!array.is_array()) return 0;
  }
  return int(array.size());
}

// The array with its elements in random order from the game's generator: for each i from the first
// to the one before last, the element at i swaps with one drawn from i to the end.
template <class C>
C array_shuffle(C array) {
  const int n = len(array);
  for (int i = 0; i + 1 < n; i++) {
    const int j = world().random.irandom_range(i, n - 1);
    using std::swap;
    swap(array[size_t(i)], array[size_t(j)]);
  }
  return array;
}

// Index of the first element equal to value, or -1.
template <class C, class V>
int array_find(const C& array, const V& value) {
  const int n = len(array);
  for (int i = 0; i < n; i++)
    if (array[size_t(i)] == value) return i;
  return -1;
}

// array[index] when index lies within the array, else def (undefined for a JSON array without one). An
// index below 0 or not a number gives def too, so a bad index never reads outside the array.
template <class C, class T = std::remove_cvref_t<decltype(std::declval<const C&>()[size_t(0)])>>
T array_get_safe(const C& array, double index, const T& def = T{}) {
  if (!(index >= 0 && index < len(array))) return def;
  return T(array[size_t(index)]);
}

// Appends value; returns the array.
template <class C, class V>
C& array_add(C& array, V&& value) {
  if constexpr (detail::kIsJson<C>) {
    if (!array.is_array()) array = nlohmann::json::array();
  }
  array.push_back(std::forward<V>(value));
  return array;
}

// A new array of a's elements, then b's.
template <class C>
C array_join(const C& a, const C& b) {
  C out = a;
  if constexpr (detail::kIsJson<C>) {
    if (!out.is_array()) out = nlohmann::json::array();
  }
  for (int i = 0; i < len(b); i++) out.push_back(b[size_t(i)]);
  return out;
}

// A new array of the arguments, in order.
template <class... A>
nlohmann::json Array(A&&... values) {
  nlohmann::json out = nlohmann::json::array();
  (out.push_back(nlohmann::json(std::forward<A>(values))), ...);
  return out;
}
template <class... A>
nlohmann::json Args(A&&... values) {
  return Array(std::forward<A>(values)...);
}

// pairs holds [key, amount] arrays: pair's amount is added to every element with pair's key, or
// pair is appended when none has it. Returns pairs.
nlohmann::json& array_group(nlohmann::json& pairs, const nlohmann::json& pair);

// The sum of two JSON numbers, whole when both are whole.
nlohmann::json NumberAdd(const nlohmann::json& a, const nlohmann::json& b);

struct Pos {
  double x = 0, y = 0;
  bool operator==(const Pos&) const = default;
};

// ---- Instances ----

// Creates an instance at (x, y), depth 0, and runs its creation handler before returning it; the
// caller sets further fields afterwards. nullptr for a kind that is not registered.
template <class T>
T* instance_create(double x, double y) {
  return world().create<T>(x, y);
}
Instance* instance_create(double x, double y, const std::string& kind);  // logs unknown names

// ---- Records ----

// record's value for key when record is an object holding the key (whatever its value), else def.
nlohmann::json struct_get_safe(const nlohmann::json& record, const std::string& key,
                               const nlohmann::json& def);
// record's value for key, or undefined.
nlohmann::json struct_get(const nlohmann::json& record, const std::string& key);
// True when both have the same type; else false when either is undefined; else true when both are
// numeric (numbers and booleans).
bool dumb_compare(const nlohmann::json& a, const nlohmann::json& b);
// For each key of source: target takes source's value when the two pass dumb_compare; otherwise the
// key is logged ("TYPE IS NOT THE SAME OF: ") and target keeps its value.
void struct_inject(nlohmann::json& target, const nlohmann::json& source);
// For each key of defaults: target takes the default when the two fail dumb_compare. Returns target.
nlohmann::json& struct_sync(nlohmann::json& target, const nlohmann::json& defaults);

// ---- Texts ----

// value as text: texts as they are, numbers without needless decimals, the rest as JSON.
std::string String(const nlohmann::json& value);
std::string string_ucfirst(const std::string& text);
// The text with its ASCII letters in capitals.
std::string string_upper(const std::string& text);
// "+" above 0; otherwise "-", or "" when blank.
std::string string_sign(double value, bool blank = false);
std::string bool_word(bool value, const std::string& yes = "yes", const std::string& no = "no");
// value rounded to the nearest whole number and zero-padded to width characters (the sign counts,
// and goes first); a longer number is not cut.
std::string string_leading(double value, int width);

// For each argument i (1, 2, ...), the first "%i" in format is replaced by the argument as text.
std::string FormatArgs(std::string format, const std::vector<nlohmann::json>& args);
template <class... A>
std::string _s(const std::string& format, A&&... args) {
  return FormatArgs(format, {nlohmann::json(std::forward<A>(args))...});
}

// The pieces of text between occurrences of delimiter; consecutive delimiters give empty pieces, a
// trailing one a last empty piece; an empty delimiter gives the whole text as the one piece. Works in
// Config's scratch list when a Config exists.
std::vector<std::string> string_split(const std::string& text, const std::string& delimiter);

// ---- Colours ----

// Value of hexadecimal digits, most significant first (either case); 0, logged, for any other character.
long long hex_to_dec(const std::string& text);
// The colour of an "RRGGBB" text.
int hex_to_color(const std::string& text);
// "#rrggbb" or "rrggbb" in either case; white (16777215) for anything else.
int string_to_color(const std::string& text);

// ---- Times ----

// "HH:MM:SS" of a number of seconds (hours may have more digits); negative or non-finite counts as 0.
std::string TimeString(double seconds);
// The local date and time as digits: year, month, day, hour, minute (the last four two digits each).
std::string time_string();
std::string time_string(const std::tm& local);

// ---- Files (plain names resolve in the data folder) ----

// The text at the start of the file, up to its first zero byte; "" when it cannot be read.
std::string string_from_file(const std::string& path);
// The last non-empty component of a path (backslashes count as "/"), with its first space removed;
// the first component is never returned; "" when none qualifies.
std::string directory_last(const std::string& path);
// path + name + "/" for every folder in path whose name matches filter ("*" and "?" wildcards; "*.*"
// is everything), sorted by name.
std::vector<std::string> directory_list(const std::string& path, const std::string& filter = "*.*");
// Creates the folder to when needed and copies every file of from into it (and, with
// withDirectories, every folder, whole). False, logged, when anything could not be copied.
bool file_copy_dir(const std::string& from, const std::string& to, bool withDirectories = false);

// ---- Iteration ----

// fn(value, index, key): key is the record key or the map key, undefined for arrays and lists; for a
// grid, fn(value, column, row).
using ForeachFn = std::function<void(const nlohmann::json& value, int index, const nlohmann::json& key)>;
// Records and arrays by value; maps, lists and grids by handle with their kind. Anything else logs
// "Cannot iterate over datatype" with the type in quotes.
void foreach (const nlohmann::json& container, const ForeachFn& fn, DsKind kind = DsKind::None);
