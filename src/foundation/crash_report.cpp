#include "foundation/crash_report.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iterator>

#include "engine/world.h"
#include "foundation/ads.h"
#include "foundation/files.h"

namespace {

constexpr const char* kCrashLog = "crash.log";
constexpr const char* kTildes = "~~~~~~~~~~~~~~~~~~~~";

// What our toolchain puts in front of routine names: the demangler before file-local routines in stack
// lines, the compiler before them in the function names it gives.
constexpr const char* kRoutinePrefixes[] = {"(anonymous namespace)::", "{anonymous}::"};

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// The call stack where we stand, demangled where the symbol is known, each frame with its module and
// offset (for addr2line). `skip` leaves out the innermost frames of the report itself.
std::vector<std::string> NativeStack(int skip) {
  void* frames[64];
  const int n = backtrace(frames, 64);
  std::vector<std::string> lines;
  for (int i = skip; i < n; i++) {
    Dl_info info{};
    std::string line;
    const bool found = dladdr(frames[i], &info) != 0;
    if (found && info.dli_sname) {
      int status = 0;
      char* name = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
      line = status == 0 && name ? name : info.dli_sname;
      std::free(name);
      line += " ";
    }
    const std::string module =
        found && info.dli_fname ? std::filesystem::path(info.dli_fname).filename().string() : "?";
    char offset[32];
    std::snprintf(offset, sizeof offset, "+0x%zx",
                  size_t(static_cast<char*>(frames[i]) - static_cast<char*>(found ? info.dli_fbase : nullptr)));
    lines.push_back(line + "[" + module + offset + "]");
  }
  return lines;
}

// A fatal signal gets only what is safe inside a signal handler: texts prepared at install time,
// write(2), open(2) and backtrace_symbols_fd. The full report is for errors the engine catches.
struct FatalSignal {
  int number;
  const char* message;
};
constexpr FatalSignal kFatalSignals[] = {{SIGSEGV, "SIGSEGV, invalid memory access"},
                                         {SIGABRT, "SIGABRT, the program aborted"},
                                         {SIGFPE, "SIGFPE, arithmetic fault"},
                                         {SIGILL, "SIGILL, illegal instruction"},
                                         {SIGBUS, "SIGBUS, bad memory access"}};
constexpr size_t kSignalCount = std::size(kFatalSignals);

struct SignalReport {
  std::string crashPath;                       // absolute, so a changed working folder does not matter
  std::string reportHead, reportTail;          // the debug report around the stack, to stderr
  std::string reportLine[kSignalCount];        // "signal: message" and two breaks
  std::string logHeader[kSignalCount];         // "(build) signal: message" and a break
};
// Two slots, so a re-install fills the one the handler is not reading.
SignalReport g_signalReports[2];
std::atomic<int> g_activeReport{-1};
// Set once a report is written, so the abort that ends an uncaught exception does not overwrite it.
volatile std::sig_atomic_t g_reported = 0;

void WriteOrGiveUp(int fd, const std::string& text) {
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    const ssize_t n = write(fd, p, left);
    if (n <= 0) return;
    p += n;
    left -= size_t(n);
  }
}

void OnFatalSignal(int sig) {
  const int slot = g_activeReport.load();
  if (!g_reported && slot >= 0) {
    g_reported = 1;
    const SignalReport& r = g_signalReports[slot];
    size_t which = 0;
    while (which + 1 < kSignalCount && kFatalSignals[which].number != sig) which++;
    void* frames[64];
    const int n = backtrace(frames, 64);
    WriteOrGiveUp(STDERR_FILENO, r.reportHead);
    WriteOrGiveUp(STDERR_FILENO, r.reportLine[which]);
    backtrace_symbols_fd(frames, n, STDERR_FILENO);
    WriteOrGiveUp(STDERR_FILENO, r.reportTail);
    const int fd = open(r.crashPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0) {
      WriteOrGiveUp(fd, r.logHeader[which]);
      backtrace_symbols_fd(frames, n, fd);
      WriteOrGiveUp(fd, "\n\n");
      close(fd);
    }
  }
  // The handler was reset on entry; the signal now ends the program as it would have.
  signal(sig, SIG_DFL);
  raise(sig);
}

void PrepareSignalReport() {
  const int slot = g_activeReport.load() == 0 ? 1 : 0;
  SignalReport& r = g_signalReports[slot];
  std::error_code ec;
  r.crashPath = std::filesystem::absolute(DataPath(kCrashLog), ec).string();
  if (ec) r.crashPath = DataPath(kCrashLog);
  r.reportHead = std::string(kTildes) + "\nOH, WHAT A CRASH!\nBuild: " + kBuild + "\n" + kTildes + "\n\n";
  r.reportTail = std::string("\n\n\n") + kTildes + "\nSend it in: " + BugReportAddress() + "\n";
  for (size_t i = 0; i < kSignalCount; i++) {
    r.reportLine[i] = std::string("signal: ") + kFatalSignals[i].message + "\n\n";
    r.logHeader[i] = std::string("(") + kBuild + ") signal: " + kFatalSignals[i].message + "\n";
  }
  g_activeReport.store(slot);
}

}  // namespace

void InstallSignalHandlers() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  // The first backtrace loads the unwinder; done here, the handler never has to.
  void* warm[1];
  backtrace(warm, 1);
  // Its own stack, so a stack overflow can still be reported.
  static char altStack[64 * 1024];
  stack_t ss{};
  ss.ss_sp = altStack;
  ss.ss_size = sizeof altStack;
  sigaltstack(&ss, nullptr);
  struct sigaction sa {};
  sa.sa_handler = OnFatalSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESETHAND | SA_NODEFER | SA_ONSTACK;
  for (const FatalSignal& s : kFatalSignals) sigaction(s.number, &sa, nullptr);
}

namespace {

// An exception nothing caught, outside any frame (room start, or not a std::exception): the full report
// while the world still stands, then the abort.
[[noreturn]] void OnTerminate() {
  std::string message = "terminate without an active exception";
  if (std::exception_ptr e = std::current_exception()) {
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& x) {
      message = x.what();
    } catch (...) {
      message = "an exception that is not a std::exception";
    }
  }
  World* w = CurrentWorld();
  if (w && !g_reported) {
    const std::string script = w->current() ? w->currentRoutine() : "main";
    UnhandledErrorReport({script, message, "Uncaught exception in " + script + ":\n" + message, NativeStack(1)});
    g_reported = 1;
  }
  std::abort();
}

}  // namespace

std::string string_debug_strip(std::string text) {
  for (const char* prefix : kRoutinePrefixes) ReplaceAll(text, prefix, "");
  for (char& c : text)
    if (c == '\t' || c == '\r' || c == '\n') c = ' ';
  for (int pass = 0; pass < 3; pass++) ReplaceAll(text, "  ", " ");
  return text;
}

std::string string_stacktrace(const std::vector<std::string>& frames) {
  std::string out;
  for (const std::string& line : frames) out += string_debug_strip(line) + "\n";
  return out;
}

std::string BugReportAddress() {
  const char* address = std::getenv("SKYSHAFT_BUG_REPORT_ADDRESS");
  return address && *address ? address : "bugs@skyshaft.invalid";
}

std::string CrashReportText(const ErrorRecord& e) {
  const std::string tildes = kTildes;
  return tildes + "\n" + "OH, WHAT A CRASH!\n" + "Build: " + kBuild + "\n" + tildes + "\n\n" +
         string_debug_strip(e.script) + ": " + string_debug_strip(e.message) + "\n\n" +
         string_debug_strip(e.longMessage) + "\n\n" + string_stacktrace(e.stacktrace) + "\n\n" + "\n" + tildes +
         "\n" + "Send it in: " + BugReportAddress() + "\n";
}

std::string CrashLogText(const ErrorRecord& e) {
  return std::string("(") + kBuild + ") " + string_debug_strip(e.script) + ": " + string_debug_strip(e.message) +
         "\n" + string_stacktrace(e.stacktrace) + "\n\n";
}

int UnhandledErrorReport(const ErrorRecord& error) {
  // An error inside the report itself must not report again.
  static bool reporting = false;
  if (reporting) return 1;
  reporting = true;
  try {
    // The debug output first: it is there even when the file cannot be written.
    Log(CrashReportText(error));
    FileWrite(kCrashLog, CrashLogText(error));
  } catch (...) {
  }
  reporting = false;
  return 1;
}

void CrashHandlerInstall() {
  world().unhandledError = [](const std::string& script, const std::string& message) {
    UnhandledErrorReport({script, message, "Error in " + script + ":\n" + message, NativeStack(1)});
  };
  std::set_terminate(OnTerminate);
  PrepareSignalReport();
  InstallSignalHandlers();
}

void CrashLogReport() {
  if (!FileExists(kCrashLog)) return;
  AnalyticsErrorEvent(5, FileRead(kCrashLog));
  FileDelete(kCrashLog);
}
