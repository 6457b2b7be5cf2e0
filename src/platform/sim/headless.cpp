/*
 * Reads the simulator's command line and drives a world through its frames without a window.
 * RunHeadless sets up the log and the digest file first, then calls beforeStart, starts the room
 * and loops over the frames, with the hooks around each one; the report and the final check of the
 * digest come after the loop. The hooks are optional, and the game's own figures and the
 * screenshots come in through them.
 */
#include "platform/sim/headless.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/world.h"
#include "platform/sim/digest.h"

// No run is longer than a few days of play; a bigger count is a mistake, not a plan.
constexpr uint64_t kMaxFrames = 100'000'000;

// `out` is written only on success. The limit of 20 characters is the length of the largest 64-bit
// number, and leading zeros count toward it.
bool ParseWholeNumber(std::string_view text, uint64_t max, uint64_t& out) {
  if (text.empty() || text.size() > 20) return false;
  uint64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    const uint64_t digit = uint64_t(c - '0');
    // Tested before multiplying, so the next step cannot wrap with the limits used here. With max
    // 255 and v 25, a digit 5 gives 250 / 10 = 25 and passes, while a digit 6 gives 249 / 10 = 24
    // and is refused.
    if (v > (max - digit) / 10) return false;
    v = v * 10 + digit;
  }
  out = v;
  return true;
}

const char* SimUsage() {
  return "usage: skyshaft-sim [--frames N] [--seed S] [--data-dir DIR] [--profile desktop|android|ios]\n"
         "                    [--autopilot] [--input FILE] [--log FILE|-] [--report FILE] [--digest FILE]\n"
         "                    [--screenshot FILE --at FRAME]...\n";
}

// An option given twice keeps its last value, except that screenshots add up. Each --screenshot
// waits in pendingShot until an --at gives it a frame.
std::optional<SimOptions> ParseSimArgs(int argc, const char* const* argv, std::string& error) {
  SimOptions o;
  std::optional<std::string> pendingShot;
  auto fail = [&](std::string message) {
    error = std::move(message);
    return std::nullopt;
  };
  for (int i = 1; i < argc; i++) {
    const std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      // Returns at once, so arguments after --help are not checked, nor is a screenshot still
      // waiting for its frame.
      o.help = true;
      return o;
    }
    if (a == "--autopilot") {
      o.autopilot = true;
      continue;
    }
    if (a.rfind("--", 0) != 0) return fail("unknown argument " + a);
    // An empty value counts as missing. Anything else is taken as the value, even a word that
    // starts with "--".
    if (i + 1 >= argc || !*argv[i + 1]) return fail(a + " needs a value");
    const std::string v = argv[++i];
    uint64_t n = 0;
    if (a == "--frames") {
      if (!ParseWholeNumber(v, kMaxFrames, n)) return fail("--frames is a whole number from 0 to 100000000, not \"" + v + "\"");
      o.frames = n;
    } else if (a == "--seed") {
      if (!ParseWholeNumber(v, UINT64_MAX, n)) return fail("--seed is a whole number from 0, not \"" + v + "\"");
      o.seed = n;
    } else if (a == "--at") {
      if (!pendingShot) return fail("--at follows --screenshot FILE");
      if (!ParseWholeNumber(v, kMaxFrames, n) || n == 0)
        return fail("--at is a frame from 1 to 100000000, not \"" + v + "\"");
      o.screenshots.push_back({*pendingShot, n});
      pendingShot.reset();
    } else if (a == "--profile") {
      if (v != "desktop" && v != "android" && v != "ios") return fail("--profile is desktop, android or ios");
      o.profile = v;
    } else if (a == "--data-dir") {
      o.dataDir = v;
    } else if (a == "--log") {
      o.logFile = v;
    } else if (a == "--report") {
      o.reportFile = v;
    } else if (a == "--digest") {
      o.digestFile = v;
    } else if (a == "--input") {
      o.inputFile = v;
    } else if (a == "--screenshot") {
      if (pendingShot) return fail("--screenshot " + *pendingShot + " needs --at FRAME");
      pendingShot = v;
    } else {
      return fail("unknown argument " + a);
    }
  }
  if (pendingShot) return fail("--screenshot FILE needs --at FRAME");
  // Checked only now because --frames may come after --at: "--at 700 --frames 1000" is fine,
  // although 700 is beyond the default 600.
  for (const ScreenshotRequest& shot : o.screenshots)
    if (shot.frame > o.frames)
      return fail("--at " + std::to_string(shot.frame) + " is beyond the last frame, " + std::to_string(o.frames));
  return o;
}

std::string MakeTempDataDir() {
  // mkdtemp replaces the six X's in place, so this string becomes the folder's path.
  std::string tmpl = (std::filesystem::temp_directory_path() / "skyshaft-sim-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) return std::filesystem::temp_directory_path().string();
  return tmpl;
}

// Returns 0 when all went well, 1 when a frame or a screenshot failed, and 2 when the log, digest
// or report file could not be written.
int RunHeadless(World& w, const SimOptions& opt, const SimHooks& hooks) {
  std::unique_ptr<std::ofstream> logFile;
  if (opt.logFile == "-") {
    w.logSink = [](const std::string& line) {
      std::fwrite(line.data(), 1, line.size(), stdout);
      std::fputc('\n', stdout);
    };
  } else if (!opt.logFile.empty()) {
    logFile = std::make_unique<std::ofstream>(opt.logFile, std::ios::trunc);
    if (!*logFile) {
      std::fprintf(stderr, "cannot write the log file %s\n", opt.logFile.c_str());
      return 2;
    }
    w.logSink = [f = logFile.get()](const std::string& line) { *f << line << '\n'; };
  } else {
    w.logSink = [](const std::string&) {};
  }

  std::ofstream digest;
  if (!opt.digestFile.empty()) {
    digest.open(opt.digestFile, std::ios::trunc);
    if (!digest) {
      std::fprintf(stderr, "cannot write the digest file %s\n", opt.digestFile.c_str());
      return 2;
    }
  }

  const auto started = std::chrono::steady_clock::now();
  if (hooks.beforeStart) hooks.beforeStart(w);
  w.StartRoom();
  size_t maxInstances = w.instanceCount();
  bool ok = true;
  uint64_t done = 0;
  // A failed frame still gets its afterFrame hook, digest line and screenshots, as `ok` is looked
  // at again only before the next frame. A requested end stops the loop but leaves the exit code
  // at 0.
  for (uint64_t f = 1; f <= opt.frames && ok && !w.endRequested(); f++) {
    if (hooks.beforeFrame) hooks.beforeFrame(w, f);
    ok = w.Frame();
    done = f;
    maxInstances = std::max(maxInstances, w.instanceCount());
    if (hooks.afterFrame) hooks.afterFrame(w, f);
    // The first line comes at frame 60, so a run of 600 frames writes ten.
    if (digest.is_open() && f % kDigestEvery == 0) digest << DigestLine(w, f) << '\n';
    for (const auto& shot : opt.screenshots) {
      if (shot.frame != f) continue;
      if (!hooks.screenshot || !hooks.screenshot(w, shot.file)) {
        std::fprintf(stderr, "could not write the screenshot %s\n", shot.file.c_str());
        ok = false;
      }
    }
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

  // Written after a failed run too, where "frames" includes the frame that failed.
  if (!opt.reportFile.empty()) {
    nlohmann::json report = {{"frames", done}, {"wallSeconds", wall}, {"maxInstances", maxInstances}};
    if (hooks.fillReport) hooks.fillReport(w, report);
    std::ofstream out(opt.reportFile, std::ios::trunc);
    out << report.dump(2) << '\n';
    if (!out) {
      std::fprintf(stderr, "cannot write the report %s\n", opt.reportFile.c_str());
      return 2;
    }
  }
  if (digest.is_open()) {
    // Buffered lines may fail only when they reach the disk, so the stream is flushed before its
    // state is tested.
    digest.flush();
    if (!digest) {
      std::fprintf(stderr, "cannot write the digest file %s\n", opt.digestFile.c_str());
      return 2;
    }
  }
  if (logFile) logFile->flush();
  std::fflush(stdout);
  return ok ? 0 : 1;
}
