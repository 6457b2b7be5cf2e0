#include "foundation/files.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/json_parse.h"
#include "engine/world.h"

namespace fs = std::filesystem;

std::string DataPath(const std::string& name) {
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
  fs::rename(from, from + ".bad", ec);
  if (ec) {
    Log("Could not move " + path + " aside: " + ec.message());
    return false;
  }
  Log("Moved the unreadable " + path + " aside as " + path + ".bad");
  return true;
}

std::string FileRead(const std::string& path) {
  if (path.empty()) return "";
  std::ifstream in(DataPath(path), std::ios::binary);
  if (!in) return "";
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool FileWrite(const std::string& path, std::string_view text) {
  if (path.empty()) return true;
  const std::string target = DataPath(path);
  const std::string temp = target + ".tmp";
  std::error_code ec;
  fs::path parent = fs::path(target).parent_path();
  if (!parent.empty()) fs::create_directories(parent, ec);
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) {
      Log("FileWrite: cannot open " + path + " for writing");
      return false;
    }
    out.write(text.data(), std::streamsize(text.size()));
    out.flush();
    if (!out) {
      Log("FileWrite: writing " + path + " failed");
      out.close();
      fs::remove(temp, ec);
      return false;
    }
  }
  fs::rename(temp, target, ec);
  if (ec) {
    Log("FileWrite: replacing " + path + " failed: " + ec.message());
    fs::remove(temp, ec);
    return false;
  }
  return true;
}

bool JsonSave(const std::string& path, const nlohmann::json& value) { return FileWrite(path, value.dump()); }

std::optional<nlohmann::json> JsonLoad(const std::string& path, std::string* why) {
  if (!FileExists(path)) return std::nullopt;
  std::string error;
  std::optional<nlohmann::json> value;
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(DataPath(path), ec);
  if (ec)
    error = "its size cannot be read: " + ec.message();
  else if (size > kMaxDataFileBytes)
    error = "it is " + std::to_string(size) + " bytes, more than a data file can be";
  else if (!(value = JsonParse(FileRead(path), &error)))
    error = "it is not JSON we can read: " + error;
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
  if (withObject && self) line = self->object_name() + ": " + line;
  world().Log(line);
}
