// The command line of skyshaft-sim: the input, split at zero bytes, is the arguments after the program's
// name. A refusal says why; a command line taken asks only for screenshots of frames the run plays.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/sim/headless.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args{"skyshaft-sim"};
  std::string cur;
  for (size_t i = 0; i < size; i++) {
    if (data[i] == 0) {
      args.push_back(cur);
      cur.clear();
    } else {
      cur += char(data[i]);
    }
  }
  if (!cur.empty()) args.push_back(cur);
  // As the program receives them: each argument its own allocation, so reading past one is seen.
  std::vector<std::vector<char>> own;
  for (const std::string& a : args) own.emplace_back(a.c_str(), a.c_str() + a.size() + 1);
  std::vector<const char*> argv;
  for (const auto& a : own) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::string error;
  const auto opt = ParseSimArgs(int(args.size()), argv.data(), error);
  if (!opt && error.empty()) __builtin_trap();
  if (opt)
    for (const ScreenshotRequest& shot : opt->screenshots)
      if (shot.frame == 0 || shot.frame > opt->frames) __builtin_trap();
  return 0;
}
