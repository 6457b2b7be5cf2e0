// The window program launched as a person launches it, timed from outside: from the launch to the first
// frame it shows (the line its log writes then), and to its exit, with `--frames 1` on SDL's offscreen
// video driver, with a sound device (the dummy driver) and without one. The atlas cache is warm: one launch
// before the timed ones fills it. Each repetition is one launch; read the medians.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/sim/headless.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Launch {
  double firstFrame = -1, exit = -1;  // seconds after the launch; -1 when it never came
};

Launch LaunchWindow(bool sound, const std::string& cache, const std::string& data) {
  std::vector<std::string> env;
  for (char** e = environ; *e; e++)
    if (std::strncmp(*e, "SDL_AUDIODRIVER=", 16) != 0 && std::strncmp(*e, "XDG_CACHE_HOME=", 15) != 0 &&
        std::strncmp(*e, "SDL_VIDEODRIVER=", 16) != 0)
      env.emplace_back(*e);
  const char* video = std::getenv("SDL_VIDEODRIVER");
  env.push_back(std::string("SDL_VIDEODRIVER=") + (video ? video : "offscreen"));
  env.push_back(std::string("SDL_AUDIODRIVER=") + (sound ? "dummy" : "none"));
  env.push_back("XDG_CACHE_HOME=" + cache);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string exe = SKYSHAFT_WINDOW, frames = "--frames", one = "1", dataFlag = "--data-dir", dir = data;
  char* argv[] = {exe.data(), frames.data(), one.data(), dataFlag.data(), dir.data(), nullptr};

  int out[2];
  if (pipe(out) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, out[1]);
  Launch launch;
  const Clock::time_point start = Clock::now();
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (spawned == 0) {
    std::string text;
    char buf[4096];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) {
      text.append(buf, size_t(n));
      if (launch.firstFrame < 0 && text.find("Window: first frame shown") != std::string::npos)
        launch.firstFrame = std::chrono::duration<double>(Clock::now() - start).count();
    }
    int status = 0;
    waitpid(pid, &status, 0);
    launch.exit = std::chrono::duration<double>(Clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) launch = {};
  }
  close(out[0]);
  return launch;
}

void BM_LaunchToFirstFrame(benchmark::State& state) {
  const bool sound = state.range(0) != 0;
  const std::filesystem::path dir = MakeTempDataDir();
  const std::string cache = (dir / "cache").string(), data = (dir / "data").string();
  LaunchWindow(sound, cache, data);  // fills the atlas cache
  double exits = 0;
  for (auto _ : state) {
    const Launch launch = LaunchWindow(sound, cache, data);
    if (launch.firstFrame < 0) {
      state.SkipWithError("the window program showed no first frame");
      break;
    }
    state.SetIterationTime(launch.firstFrame);
    exits += launch.exit;
  }
  state.counters["exit_ms"] = exits * 1e3 / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_LaunchToFirstFrame)
    ->ArgName("sound")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(1)
    ->Repetitions(9)
    ->DisplayAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
