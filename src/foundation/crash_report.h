#pragma once

// Installs the one handler that reports an error escaping a frame.
void CrashHandlerInstall();
// On phones: sends a "crash.log" left by the last run to analytics and deletes it.
void CrashLogReport();
