#pragma once
#include <string>
#include <vector>

// The build this program is; the crash report and the HUD's build label show it.
inline constexpr const char* kBuild = "0.0.58";

// What the error report is told about an error nothing caught.
struct ErrorRecord {
  std::string script;       // the routine it happened in ("Game.EndStep")
  std::string message;
  std::string longMessage;  // the full text
  std::vector<std::string> stacktrace;
};

// Text cleaned for one line: our toolchain's routine-name prefixes removed, tabs and line breaks made
// spaces, pairs of spaces halved three times over (a run of up to eight spaces ends as one).
std::string string_debug_strip(std::string text);
// The call stack as text: each line cleaned, each followed by a line break.
std::string string_stacktrace(const std::vector<std::string>& frames);

// Where players are asked to send a report: SKYSHAFT_BUG_REPORT_ADDRESS, else a harmless placeholder.
std::string BugReportAddress();

// The report for the developer, as the debug output shows it.
std::string CrashReportText(const ErrorRecord& error);
// The one-entry crash log: the header line "(build) script: message", the cleaned stack, two breaks.
std::string CrashLogText(const ErrorRecord& error);
// The unhandled-error handler: the report to the debug output first, then "crash.log" (replacing the
// last one). Returns 1.
int UnhandledErrorReport(const ErrorRecord& error);

// Installs the one handler that reports an error escaping a frame, a last report for an uncaught
// exception outside one, and a minimal report on a fatal signal. Safe to call again (a restart, or a new
// data folder): it re-points the reports at the current world's "crash.log".
void CrashHandlerInstall();
// Its fatal-signal handlers alone, with their own stack for the calling thread, so that a stack overflow
// there is still reported. Only the first call does anything: a program whose room starts on another
// thread calls it first on the thread that runs the frames.
void InstallSignalHandlers();
// On phones: sends a "crash.log" left by the last run to analytics and deletes it.
void CrashLogReport();
