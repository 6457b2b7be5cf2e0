#pragma once
#include <cstdio>
#include <cstring>

// The command line the C++ tools share: --help (or -h) prints the usage and exits 0; an option the tool
// does not know, or more than maxPositional arguments, is refused with the usage and exit 2. -1 when the
// tool goes on.
inline int ToolArgs(int argc, char** argv, const char* usage, int maxPositional) {
  int positional = 0;
  for (int i = 1; i < argc; i++) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::printf("%s\n", usage);
      return 0;
    }
  }
  for (int i = 1; i < argc; i++) {
    if (argv[i][0] == '-' || ++positional > maxPositional) {
      std::fprintf(stderr, "cannot take \"%s\"\n%s\n", argv[i], usage);
      return 2;
    }
  }
  return -1;
}
