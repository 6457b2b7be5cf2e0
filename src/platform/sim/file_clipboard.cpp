/*
 * Keeps the clipboard text in a file that is read whole on each paste and replaced whole on each
 * copy.
 */
#include "platform/sim/file_clipboard.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

std::string FileClipboard::path() const { return (std::filesystem::path(dataDir_) / "clipboard.txt").string(); }

std::string FileClipboard::GetText() {
  std::ifstream in(path(), std::ios::binary);
  if (!in) return "";
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool FileClipboard::SetText(const std::string& text) {
  // Written beside and renamed over, so a reader never sees half a text.
  const std::string target = path(), temp = target + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << text;
    // Flushed before the check, so a failed write shows here and the old clipboard file is not
    // replaced.
    out.flush();
    if (!out) return false;
  }
  std::error_code ec;
  std::filesystem::rename(temp, target, ec);
  return !ec;
}
