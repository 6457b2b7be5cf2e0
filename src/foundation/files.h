#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

// Whole-file text and JSON files in the game's data folder, and the debug log.
// Paths are plain names ("game.txt") resolved in the data folder.

std::string DataPath(const std::string& name);
bool FileExists(const std::string& path);
bool FileDelete(const std::string& path);
// Moves a file that could not be used aside as NAME.bad (NAME.bad.1, .2 ... when that is taken), so it
// is never overwritten unread. False, and logged, when it cannot be moved.
bool FileMoveAside(const std::string& path);
inline constexpr int kMaxFilesAside = 100;

// The file's whole content, byte for byte; "" when it cannot be opened.
std::string FileRead(const std::string& path);
// Writes the whole text through a temporary file (created fresh, never through a link, flushed to disk)
// renamed over the old one, so a failed or cut-short write never leaves a damaged file. An empty path
// does nothing. Returns false (and logs) on failure.
bool FileWrite(const std::string& path, std::string_view text);

// No data file of ours comes near this; anything larger is damaged or not ours, and is not read.
inline constexpr std::uintmax_t kMaxDataFileBytes = 4u << 20;

bool JsonSave(const std::string& path, const nlohmann::json& value);
// The parsed file, whatever its JSON type; nothing when the file is missing (not logged), larger than
// kMaxDataFileBytes, or cannot be read or parsed (nested too deep among them; logged as "Errror: " and
// the reason, which `why` receives when given).
std::optional<nlohmann::json> JsonLoad(const std::string& path, std::string* why = nullptr);

// Text form of a logged value: texts as they are, numbers without needless decimals, the rest as JSON.
std::string LogText(const nlohmann::json& value);

// Where a routine was called from: its plain name ("CharSet", "Step") and line. Filled in by the
// compiler at the call through the default arguments; the same builtins exist in gcc and clang, which
// std::source_location does not for every pairing of compiler and standard library.
struct CallSite {
  const char* function = "";
  int line = 0;
  static constexpr CallSite current(const char* function = __builtin_FUNCTION(), int line = __builtin_LINE()) {
    return {function, line};
  }
};

// One line on the debug output. With withStack the running instance's kind and the calling routine are
// put in front ("Player -> CharSet -> "), with withObject the running instance's kind name and ": ".
void Log(const nlohmann::json& value, bool withStack = false, bool withObject = false,
         CallSite where = CallSite::current());
inline void print(const nlohmann::json& value) { Log(value); }
