/*
 * Reads and writes whole files under the world's data folder and formats lines for the debug log.
 * Saving goes from JsonSave to FileWrite, which fills a temporary file, flushes it and renames it
 * over the target, in that order, so the name never points at half-written content. Loading goes
 * from JsonLoad through a size check and FileRead to JsonParse.
 */
#include "foundation/files.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/json_parse.h"
#include "engine/world.h"

namespace fs = std::filesystem;

std::string DataPath(const std::string& name) {
  // An empty name stays empty instead of turning into the data folder itself.
  if (name.empty()) return name;
  fs::path p(name);
  if (p.is_absolute()) return name;
  return (fs::path(world().dataDir) / p).string();
}

bool FileExists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_regular_file(DataPath(path), ec);
}

bool FileDelete(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::remove(DataPath(path), ec);
}

bool FileMoveAside(const std::string& path) {
  std::error_code ec;
  const std::string from = DataPath(path);
  // The first free name of NAME.bad, NAME.bad.1, NAME.bad.2 ...: an older unusable file is never lost.
  for (int n = 0; n < kMaxFilesAside; n++) {
    const std::string suffix = n == 0 ? ".bad" : ".bad." + std::to_string(n);
    // symlink_status does not follow links, so a dangling link also counts as a taken name.
    if (fs::exists(fs::symlink_status(from + suffix, ec))) continue;
    fs::rename(from, from + suffix, ec);
    if (ec) {
      Log("Could not move " + path + " aside: " + ec.message());
      return false;
    }
    Log("Moved the unreadable " + path + " aside as " + path + suffix);
    return true;
  }
  Log("Could not move " + path + " aside: " + std::to_string(kMaxFilesAside) + " files are aside already");
  return false;
}

std::string FileRead(const std::string& path) {
  if (path.empty()) return "";
  std::ifstream in(DataPath(path), std::ios::binary);
  // A missing file and an empty one both read as "", so a caller that must tell them apart asks
  // FileExists first.
  if (!in) return "";
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

namespace {

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    // Zero counts as failure, or the loop could spin without progress.
    if (n <= 0) return false;
    // write may take only part of the text: if 6 of 10 bytes go out, the loop goes on with the
    // last 4.
    text.remove_prefix(size_t(n));
  }
  return true;
}

// The folder's entry for a renamed file reaches the disk only when the folder itself is flushed.
void SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Not reported: the rename has already happened, so FileWrite still succeeds.
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool FileWrite(const std::string& path, std::string_view text) {
  if (path.empty()) return true;
  const std::string target = DataPath(path);
  const std::string temp = target + ".tmp";
  std::error_code ec;
  const fs::path parent = fs::path(target).parent_path();
  if (!parent.empty()) fs::create_directories(parent, ec);
  // What stands at the temporary name (a write cut short, or a link planted there) is removed, never
  // written through; the new file is then made fresh, and the open fails if anything took the name since.
  const fs::file_type there = fs::symlink_status(temp, ec).type();
  // Anything else at that name, such as a folder, is left alone and makes the open below fail.
  if (there == fs::file_type::regular || there == fs::file_type::symlink) fs::remove(temp, ec);
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    Log("FileWrite: cannot create " + path + ".tmp: " + std::strerror(errno));
    return false;
  }
  // Flushed before the rename, otherwise the new name could reach the disk ahead of its content.
  const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
  // A statement of its own, so the descriptor is closed even after a failed write.
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) {
    Log("FileWrite: writing " + path + " failed: " + std::strerror(errno));
    fs::remove(temp, ec);
    return false;
  }
  fs::rename(temp, target, ec);
  if (ec) {
    Log("FileWrite: replacing " + path + " failed: " + ec.message());
    fs::remove(temp, ec);
    return false;
  }
  SyncFolder(parent);
  return true;
}

bool JsonSave(const std::string& path, const nlohmann::json& value) { return FileWrite(path, value.dump()); }

std::optional<nlohmann::json> JsonLoad(const std::string& path, std::string* why) {
  if (!FileExists(path)) return std::nullopt;
  std::string error;
  std::optional<nlohmann::json> value;
  std::error_code ec;
  // Checked before reading, so a file found oversized is not loaded into memory. Exactly 4194304
  // bytes still passes.
  const std::uintmax_t size = fs::file_size(DataPath(path), ec);
  if (ec)
    error = "its size cannot be read: " + ec.message();
  else if (size > kMaxDataFileBytes)
    error = "it is " + std::to_string(size) + " bytes, more than a data file can be";
  else if (!(value = JsonParse(FileRead(path), &error)))
    error = "it is not JSON we can read: " + error;
  // Tests the optional, not the JSON in it: a file holding just null is a successful load.
  if (value) return value;
  Log("Errror: " + path + ": " + error);
  if (why) *why = error;
  return std::nullopt;
}

std::string LogText(const nlohmann::json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number_float()) {
    const double d = value.get<double>();
    char buf[40];
    // Whole values below 1e15 print in full, so 3.0 gives 3; %g keeps six significant digits, so
    // 1234.5678 gives 1234.57.
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15)
      std::snprintf(buf, sizeof buf, "%.0f", d);
    else
      std::snprintf(buf, sizeof buf, "%g", d);
    return buf;
  }
  return value.dump();
}

void Log(const nlohmann::json& value, bool withStack, bool withObject, CallSite where) {
  std::string line = LogText(value);
  Instance* self = world().current();
  if (withStack) {
    line = std::string(where.function) + " -> " + line;
    if (self) line = self->object_name() + " -> " + line;
  }
  // Comes after the stack prefix, so with both flags the kind stands twice: "Player: Player ->
  // Step -> text".
  if (withObject && self) line = self->object_name() + ": " + line;
  world().Log(line);
}
